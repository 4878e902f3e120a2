#include "driver/cli/fault_report.h"

#include <cctype>
#include <thread>

#include "driver/cli/failures.h"
#include "driver/cli/output_file.h"
#include "engine/fault/fault_list.h"

namespace mirewick::driver {

void WriteFaultReport(const std::string& path, const std::vector<Fault>& faults,
                      const std::function<const char*(std::size_t)>& statusOf,
                      const std::vector<uint64_t>& patternOf, uint64_t none) {
  OutputFile report(path);
  std::ostream& out = report.Stream();
  out << "fault\tstatus\tpattern\n";
  for (std::size_t f = 0; f < faults.size(); ++f) {
    out << engine::FaultText(faults[f]) << '\t' << statusOf(f) << '\t';
    if (patternOf[f] == none) {
      out << "-\n";
    } else {
      out << patternOf[f] << '\n';
    }
  }
  report.Commit();
}

bool ParseIndex(const std::string& text, uint64_t& value) {
  if (text.empty() || text.size() > 18) return false;
  value = 0;
  for (const char c : text) {
    if (std::isdigit(static_cast<unsigned char>(c)) == 0) return false;
    value = value * 10 + static_cast<uint64_t>(c - '0');
  }
  return true;
}

void CheckThreadCount(uint32_t threads) {
  const unsigned machine = std::thread::hardware_concurrency();
  if (threads == 0 || (machine != 0 && threads > machine)) {
    throw UsageError("--threads " + std::to_string(threads) + " is not between 1 and the " +
                     std::to_string(machine) + " threads of this machine");
  }
}

}  // namespace mirewick::driver
