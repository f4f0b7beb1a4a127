// The `handheld` command: boots a simulated handheld, starts a program, runs a script, writes a
// snapshot, and exits.
#include "device/Device.h"
#include "device/LiveView.h"
#include "device/Programs.h"
#include "device/Script.h"
#include "device/Snapshot.h"
#include "device/helpviewer/HelpViewer.h"
#include "device/installer/AppInstaller.h"
#include "device/traystandin/TrayStandIn.h"
#include "platform/kernel/DevicePaths.h"
#include "platform/kernel/Module.h"
#include "platform/ras/RasConnections.h"
#if HANDHELD_HAVE_TOLVSETUP
#include "installer/TolvSetup.h"
#endif

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

const char kUsage[] =
    "usage: handheld [--root DIR] [--clock real|manual] [--script FILE] [--snapshot FILE]\n"
    "                [--window] [PROGRAM [ARGS]]\n";

struct Options {
    std::string root;
    bool manualClock = false;
    std::string script;
    std::string snapshot;
    bool window = false;
    std::string program;
    std::string arguments;
};

bool Parse(int argc, char** argv, Options& options, std::string& error) {
    int i = 1;
    auto value = [&](const char* name, std::string& out) {
        if (i + 1 >= argc) {
            error = std::string(name) + " needs a value";
            return false;
        }
        out = argv[++i];
        return true;
    };
    for (; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            error = "";
            return false;
        }
        if (arg == "--root") {
            if (!value("--root", options.root))
                return false;
        } else if (arg == "--clock") {
            std::string mode;
            if (!value("--clock", mode))
                return false;
            if (mode != "real" && mode != "manual") {
                error = "--clock takes real or manual";
                return false;
            }
            options.manualClock = mode == "manual";
        } else if (arg == "--script") {
            if (!value("--script", options.script))
                return false;
        } else if (arg == "--snapshot") {
            if (!value("--snapshot", options.snapshot))
                return false;
        } else if (arg == "--window") {
            options.window = true;
        } else if (arg.size() > 1 && arg[0] == '-' && arg[1] == '-') {
            error = "unknown option " + arg;
            return false;
        } else {
            options.program = arg;
            for (++i; i < argc; ++i)
                options.arguments += (options.arguments.empty() ? "" : " ") + std::string(argv[i]);
        }
    }
    return true;
}

#if HANDHELD_HAVE_TOLVSETUP
// The desktop installer's folder on the desktop side, as the product ships it.
constexpr const char16_t* kTolvSetupFolder = u"C:\\TolvSetup\\";

void PlaceTolvSetup() {
    std::u16string folder = kTolvSetupFolder;
    hh::InstallDesktopProgram(folder + tolvsetup::kImageName);
    hh::InstallDesktopProgram(folder + tolvsetup::kClientProgramName);
    std::filesystem::path inf;
    if (hh::ResolveDesktopPath((folder + tolvsetup::kSetupInformationName).c_str(), inf) == 0)
        std::ofstream(inf, std::ios::binary) << tolvsetup::SetupInformationFile();
}
#endif

} // namespace

int main(int argc, char** argv) {
    Options options;
    std::string error;
    if (!Parse(argc, argv, options, error)) {
        if (!error.empty())
            std::cerr << "handheld: " << error << "\n";
        std::cerr << kUsage;
        return error.empty() ? 0 : 2;
    }

    hh::RegisterDevicePrograms();
#if HANDHELD_HAVE_TOLVSETUP
    tolvsetup::RegisterTolvSetupProgram();
#endif
    hh::DeviceOptions deviceOptions;
    deviceOptions.root = options.root;
    deviceOptions.manualClock = options.manualClock;
    deviceOptions.install = hh::DefaultInstalledPrograms();
    hh::SetProcessStartListener([](const hh::ProcessStart& start) {
        std::cout << "start: " << hh::ToUtf8(start.imagePath)
                  << (start.succeeded ? "" : " (failed)") << std::endl;
    });
    hh::user::SetMessageBoxListener([](const hh::user::MessageBoxRecord& box) {
        if (box.answer == 0) // once, when the box is shown
            std::cout << "box: " << hh::ToUtf8(box.caption) << ": " << hh::ToUtf8(box.text)
                      << std::endl;
    });

    hh::help::SetHelpListener([](const hh::help::HelpTopic& topic, bool found) {
        std::cout << "help: " << hh::ToUtf8(topic.file)
                  << (topic.anchor.empty() ? "" : "#" + hh::ToUtf8(topic.anchor))
                  << (found ? "" : " (missing)") << std::endl;
    });
    hh::installer::SetInstallListener([](const hh::installer::InstallEvent& event) {
        std::cout << hh::installer::InstallEventLine(event) << std::endl;
    });
    hh::traystandin::SetTrayCommandListener(
        [](WORD command) { std::cout << "got: Plotivanta2Tray " << command << std::endl; });
    hh::ras::SetConnectionListener([](hh::ras::Event event, const std::u16string& entry) {
        std::cout << (event == hh::ras::Event::Connected ? "dial: " : "hangup: ")
                  << hh::ToUtf8(entry) << std::endl;
    });

    int status = 0;
    {
        hh::Device device(deviceOptions);
#if HANDHELD_HAVE_TOLVSETUP
        PlaceTolvSetup();
#endif
        if (!options.program.empty() &&
            device.Start(hh::FromUtf8(options.program), hh::FromUtf8(options.arguments)) == 0) {
            std::cerr << "handheld: could not start " << options.program << "\n";
            status = 1;
        }
        if (status == 0 && !options.script.empty()) {
            std::ifstream script(options.script);
            if (!script) {
                std::cerr << "handheld: cannot read " << options.script << "\n";
                status = 2;
            } else {
                hh::ScriptRunner runner(device, std::cerr, &std::cout);
                if (!runner.Run(script, options.script))
                    status = 1;
            }
        } else if (status == 0 && options.window) {
            std::string why;
            if (!hh::RunLiveView(device, why)) {
                std::cerr << "handheld: no live window: " << why << "\n";
                device.RunUntilIdle();
            }
        } else if (status == 0) {
            device.RunUntilIdle();
        }
        if (!options.snapshot.empty()) {
            device.RunUntilIdle();
            if (!hh::WriteScreenSnapshot(options.snapshot, error)) {
                std::cerr << "handheld: " << error << "\n";
                status = status ? status : 1;
            }
        }
        if (!device.Shutdown()) {
            std::cerr << "handheld: some program did not end\n";
            status = status ? status : 1;
        }
    }
    hh::SetProcessStartListener(nullptr);
    hh::user::SetMessageBoxListener(nullptr);
    hh::help::SetHelpListener(nullptr);
    hh::ras::SetConnectionListener(nullptr);
    hh::installer::SetInstallListener(nullptr);
    hh::traystandin::SetTrayCommandListener(nullptr);
    return status;
}
