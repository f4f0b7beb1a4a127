// The setup-library interface of the handheld's application installer: a product's setup
// library is a shared library exporting these four functions by name, which the installer
// calls around copying and removing the product's files.
#pragma once

#include "platform/kernel/Types.h"

enum codeINSTALL_INIT { codeINSTALL_INIT_CONTINUE = 0, codeINSTALL_INIT_CANCEL = 1 };
enum codeINSTALL_EXIT { codeINSTALL_EXIT_DONE = 0, codeINSTALL_EXIT_UNINSTALL = 1 };
enum codeUNINSTALL_INIT { codeUNINSTALL_INIT_CONTINUE = 0, codeUNINSTALL_INIT_CANCEL = 1 };
enum codeUNINSTALL_EXIT { codeUNINSTALL_EXIT_DONE = 0 };

// Before any file is copied; anything but codeINSTALL_INIT_CONTINUE copies nothing.
using INSTALL_INIT = codeINSTALL_INIT (*)(HWND parent, BOOL firstCall, BOOL previouslyInstalled,
                                          LPCWSTR installFolder);
// After copying, with how many folders, files, registry keys, registry values and shortcuts
// could not be made.
using INSTALL_EXIT = codeINSTALL_EXIT (*)(HWND parent, LPCWSTR installFolder, WORD failedFolders,
                                          WORD failedFiles, WORD failedRegistryKeys,
                                          WORD failedRegistryValues, WORD failedShortcuts);
// Before any file is removed; anything but codeUNINSTALL_INIT_CONTINUE removes nothing.
using UNINSTALL_INIT = codeUNINSTALL_INIT (*)(HWND parent, LPCWSTR installFolder);
// After the product's files are gone.
using UNINSTALL_EXIT = codeUNINSTALL_EXIT (*)(HWND parent);

// What a setup library writes before each export, so that the installer finds it by name.
#define SETUP_LIBRARY_EXPORT extern "C" __attribute__((visibility("default")))
