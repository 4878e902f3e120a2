/*
 * Splits path strings at the last dot and last separator and joins the pieces again; only the
 * existence test touches the file system.
 */
#include "common/file_names.h"

#include <fstream>

namespace mirewick {

namespace {

// Position of the last directory separator: the last backslash if there is one, else the last '/'.
std::string::size_type LastSeparator(const std::string& path) {
  // For "a\b/c.x" this picks index 1, so GetFileName returns "b/c".
  const auto backslash = path.rfind('\\');
  return backslash != std::string::npos ? backslash : path.rfind('/');
}

}  // namespace

std::string GetFileExtension(const std::string& path) {
  const auto dot = path.rfind('.');
  return dot == std::string::npos ? path : path.substr(dot + 1);
}

std::string GetFileName(const std::string& path) {
  // Without a dot, rfind gives npos and substr keeps the whole path.
  const std::string stem = path.substr(0, path.rfind('.'));
  const auto separator = LastSeparator(stem);
  return separator == std::string::npos ? stem : stem.substr(separator + 1);
}

std::string GetFilePath(const std::string& path) {
  const auto separator = LastSeparator(path);
  // The + 1 keeps the separator, so InsertFileSuffix can append the name directly.
  return separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
}

std::string InsertFileSuffix(const std::string& path, const std::string& suffix) {
  return GetFilePath(path) + GetFileName(path) + suffix + "." + GetFileExtension(path);
}

// The temporary stream closes the file again before the function returns.
bool FileExists(const std::string& fileName) { return std::ifstream(fileName).is_open(); }

}  // namespace mirewick
