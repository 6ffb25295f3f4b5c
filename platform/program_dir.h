// The programs' two folders, found from the running executable (symbolic links
// resolved). Every folder returned ends in '/'; "" when the executable's path
// cannot be found.
//
// The chronicle folder holds what the programs only read: the chronicle sets,
// fonts, pictures and help files. It is the executable's own folder when that
// holds the chronicle (the layout of a private install, everything in one
// folder), else ../share/kalvora beside a bin/ folder (a system install) when
// that exists, else the executable's own folder again. It may be read-only.
//
// The user's data folder holds what the programs write: the personal set with
// its lock and journal, the parameter files, the port map and spool files. It
// is the chronicle folder itself when that is the executable's own folder and
// writable (nothing changes for a private install); otherwise
// $XDG_DATA_HOME/kalvora, or ~/.local/share/kalvora when XDG_DATA_HOME is unset
// or not an absolute path. UserDataDirectory creates that folder (mode 0700)
// when it is missing and copies into it each parameter file (*.Par) of the
// chronicle folder it lacks, so that those serve as a new user's defaults;
// a file already there is never replaced. When the folder cannot be made its
// path is returned all the same, and the first file opened there reports why.
//
// SetProgramDirectory fixes one folder for both (the --dir option, tests).
#pragma once

#include <string>

namespace platform {

std::string ChronicleDirectory();
std::string UserDataDirectory();
// The chronicle folder (the name the programs used when it was their only one).
std::string ProgramDirectory();
// Fixes the folder both functions return ("" goes back to the executable's).
void SetProgramDirectory(const std::string& directory);
// The full path of the running executable, "" when unknown.
std::string ProgramPath();

// The choice behind UserDataDirectory, apart from the process's state:
// own_folder_writable is false for a system install; xdg_data_home and home
// are the environment's values ("" when unset).
std::string ChooseUserDataDirectory(const std::string& chronicle_directory,
                                    bool own_folder_writable, const std::string& xdg_data_home,
                                    const std::string& home);

}  // namespace platform
