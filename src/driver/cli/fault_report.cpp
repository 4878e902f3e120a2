/*
 * Turns fault results into tab-separated rows and reads such rows back, so writer and reader must
 * agree on the header and on "-" for a fault without a pattern. WriteFaultReport builds the rows
 * in memory and hands them to WriteReportRows; ReadFaultReport checks the shape of a row before
 * its pattern goes through ParseIndex. A check of thread counts against the machine stands beside
 * them.
 */
#include "driver/cli/fault_report.h"

#include <cctype>
#include <thread>

#include "common/exceptions.h"
#include "driver/cli/failures.h"
#include "driver/cli/output_file.h"
#include "engine/fault/fault_list.h"

namespace mirewick::driver {

namespace {

constexpr const char* kHeader = "fault\tstatus\tpattern";

// The row's pattern field as an index; false when it is neither "-" nor a decimal number that fits.
bool ParsePattern(const std::string& text, uint64_t& pattern) {
  if (text == "-") {
    pattern = kNoReportPattern;
    return true;
  }
  return ParseIndex(text, pattern);
}

}  // namespace

bool ParseIndex(const std::string& text, uint64_t& value) {
  // Eighteen digits reach at most 999999999999999999, which is below 2^64, so the sum cannot
  // overflow and no number read can equal kNoReportPattern. On failure `value` may hold a partial
  // result: "12x" leaves 12.
  if (text.empty() || text.size() > 18) return false;
  value = 0;
  for (const char c : text) {
    if (std::isdigit(static_cast<unsigned char>(c)) == 0) return false;
    value = value * 10 + static_cast<uint64_t>(c - '0');
  }
  return true;
}

void WriteFaultReport(const std::string& path, const std::vector<Fault>& faults,
                      const std::function<const char*(std::size_t)>& statusOf,
                      const std::vector<uint64_t>& patternOf, uint64_t none) {
  std::vector<ReportRow> rows;
  rows.reserve(faults.size());
  for (std::size_t f = 0; f < faults.size(); ++f) {
    // `none` is the caller's own marker and is swapped for the one WriteReportRows prints as "-".
    rows.push_back({engine::FaultText(faults[f]), statusOf(f), patternOf[f] == none ? kNoReportPattern : patternOf[f]});
  }
  OutputFile report(path);
  WriteReportRows(report.Stream(), rows);
  report.Commit();
}

void WriteReportRows(std::ostream& out, const std::vector<ReportRow>& rows) {
  out << kHeader << '\n';
  for (const ReportRow& row : rows) {
    out << row.fault << '\t' << row.status << '\t';
    if (row.pattern == kNoReportPattern) {
      out << "-\n";
    } else {
      out << row.pattern << '\n';
    }
  }
}

std::vector<ReportRow> ReadFaultReport(std::istream& in, const std::string& name) {
  std::string line;
  if (!std::getline(in, line) || line != kHeader) {
    throw ParseException("Not a fault report: the first line is not 'fault<TAB>status<TAB>pattern'", name, 1, line);
  }
  std::vector<ReportRow> rows;
  for (uint64_t number = 2; std::getline(in, line); ++number) {
    const std::size_t first = line.find('\t');
    const std::size_t second = first == std::string::npos ? first : line.find('\t', first + 1);
    // For "a=0<TAB>detected<TAB>5" the tabs are at 3 and 12, so the status is the 8 characters
    // from 4. An empty third field passes here and is refused by ParsePattern.
    if (second == std::string::npos || line.find('\t', second + 1) != std::string::npos || first == 0 ||
        second == first + 1) {
      throw ParseException("Bad report row: not three tab-separated fields fault, status, pattern", name, number,
                           line);
    }
    ReportRow row{line.substr(0, first), line.substr(first + 1, second - first - 1), 0};
    if (!ParsePattern(line.substr(second + 1), row.pattern)) {
      throw ParseException("Bad report row: the pattern is neither '-' nor an index", name, number, line);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

void CheckThreadCount(uint32_t threads) {
  // The library may return 0 when it cannot tell the number of threads; then there is no upper
  // limit and only a count of 0 is refused.
  const unsigned machine = std::thread::hardware_concurrency();
  if (threads == 0 || (machine != 0 && threads > machine)) {
    throw UsageError("--threads " + std::to_string(threads) + " is not between 1 and the " +
                     std::to_string(machine) + " threads of this machine");
  }
}

}  // namespace mirewick::driver
