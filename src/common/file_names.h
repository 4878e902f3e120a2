// File-name helpers. Both '\' and '/' separate directories; a '\' anywhere in the path wins.
#pragma once

#include <string>

namespace mirewick {

/// The part after the last '.', or the whole path when it has no '.'.
std::string GetFileExtension(const std::string& path);

/// The name without directory and without the last extension: "dir/name.ext" gives "name".
std::string GetFileName(const std::string& path);

/// The directory part including its final separator; empty when the path has none.
std::string GetFilePath(const std::string& path);

/// GetFilePath + GetFileName + suffix + "." + GetFileExtension: "dir/a.blif", "_opt" gives
/// "dir/a_opt.blif".
std::string InsertFileSuffix(const std::string& path, const std::string& suffix);

/// True when the file can be opened for reading.
bool FileExists(const std::string& fileName);

}  // namespace mirewick
