// Any bytes as a settings.stg file. A bad number is an expected refusal; what
// reads without one must come back unchanged once written and read again,
// because the options dialog writes the file it read at every close.

#include "PlatformError.h"
#include "SettingsFile.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace velmor::settings;

    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    SettingsRecord record;
    try {
        record = readSettings(in);
    } catch (const velmor::PlatformError&) {
        return 0;
    }
    std::istringstream written(formatSettings(record));
    if (readSettings(written) != record)
        std::abort();
    return 0;
}
