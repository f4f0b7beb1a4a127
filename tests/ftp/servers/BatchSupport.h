// What the batch tests share: selecting entries of a pane by name, and the commands a server
// logged, reduced to "COMMAND argument" for comparison with a run order.
#pragma once

#include "TransferSupport.h"

#include "ftp/client/ListViewEx.h"

#include <set>
#include <sstream>
#include <string>
#include <vector>

// Selects exactly the entries with these names (rows of the pane as it is sorted now).
inline void SelectNames(CDirListViewEx& pane, const std::vector<std::string>& names) {
    pane.SelectItems(SELECT_NONE);
    for (const std::string& name : names) {
        const int row = pane.FindItemByName(WideText(name));
        ASSERT_GE(row, 0) << name;
        pane.GetListCtrl().SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    }
}

// The logged commands among the given ones, in log order, as "COMMAND argument". The servers
// write arguments differently (pyftpdlib as full paths followed by the reply code, proftpd as
// sent), so the argument is cut to what follows the last "/" of a path.
inline std::vector<std::string> Transcript(const std::string& log,
                                           const std::set<std::string>& commands) {
    std::vector<std::string> lines;
    std::istringstream in(log);
    std::string line;
    while (std::getline(in, line)) {
        for (const std::string& command : commands) {
            const size_t at = line.find(" " + command + " ") != std::string::npos
                                  ? line.find(" " + command + " ") + 1
                                  : (line.rfind(command + " ", 0) == 0 ? 0 : std::string::npos);
            if (at == std::string::npos)
                continue;
            // pyftpdlib logs a second line for each transfer, with its figures.
            if (line.find("completed=") != std::string::npos)
                break;
            // The argument's first word (the tests' paths hold no blanks), without the reply
            // code and text that pyftpdlib adds.
            std::string argument = line.substr(at + command.size() + 1);
            argument = argument.substr(0, argument.find_first_of(" \r"));
            while (argument.size() > 1 && argument.back() == '/')
                argument.pop_back();
            const size_t slash = argument.rfind('/');
            if (slash != std::string::npos && argument.size() > 1)
                argument.erase(0, slash + 1);
            // A listing's argument is the folder for one server and nothing for the other.
            if (command == "LIST")
                argument.clear();
            lines.push_back(argument.empty() ? command : command + " " + argument);
            break;
        }
    }
    return lines;
}
