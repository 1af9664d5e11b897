/*
 * Reads a tool's command line against a table of flags and builds the usage text from the same
 * table, so the two cannot drift apart. `ReadToolArguments` finds the flag for each argument and
 * hands the value to that flag's `read`, stopping at the first mistake. Flags before the mistake
 * have already been read by then, so the caller must look at the outcome before using what they
 * stored. The number readers write their output only on success.
 */
#include "tools/common/ToolArguments.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <set>

namespace Torvik::Aeloria::Tools {
namespace {

ToolArguments Refuse(const std::string& tool, const std::string& reason, const std::string& usage) {
    return {ToolArguments::kUsageError, tool + ": " + reason + "\n\n" + usage};
}

// The pointer leads into `flags` and holds only as long as that vector is left unchanged.
const ToolFlag* FindFlag(const std::vector<ToolFlag>& flags, const std::string& name) {
    const auto found =
        std::find_if(flags.begin(), flags.end(), [&name](const ToolFlag& flag) { return name == flag.name; });
    return found == flags.end() ? nullptr : &*found;
}

} // namespace

std::string ToolUsage(const std::string& tool, const std::string& summary,
                      const std::vector<ToolFlag>& flags) {
    std::string text = "usage: " + tool + " [options]\n" + summary + "\n\noptions:\n";
    const auto line = [&text](const std::string& left, const std::string& help) {
        std::string padded = "  " + left;
        // Help starts at column 22, or two spaces after a longer left part: 8 characters grow to
        // 22, 25 grow to 27.
        padded.resize(std::max<std::size_t>(padded.size() + 2, 22), ' ');
        text += padded + help + "\n";
    };
    for (const ToolFlag& flag : flags) {
        line(std::string(flag.name) + " " + flag.value, flag.help);
    }
    line("--help", "show this text");
    return text;
}

ToolArguments ReadToolArguments(const std::string& tool, const std::string& summary,
                                const std::vector<ToolFlag>& flags,
                                const std::vector<std::string>& arguments) {
    const std::string usage = ToolUsage(tool, summary, flags);
    // Holds names with any "=value" cut off, so `--seed=1 --seed 2` counts as given twice.
    std::set<std::string> given;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string name = arguments[i];
        std::optional<std::string> value;
        // Only the first equals sign splits, so `--a=b=c` carries the value "b=c".
        if (const std::size_t equals = name.find('=');
            equals != std::string::npos && name.starts_with("--")) {
            value = name.substr(equals + 1);
            name.resize(equals);
        }
        // Ends the reading at once, so mistakes after `--help` go unreported while one before it
        // wins.
        if (name == "--help" && !value) {
            return {0, usage};
        }
        const ToolFlag* flag = FindFlag(flags, name);
        if (!flag) {
            return Refuse(
                tool, name.starts_with("-") ? "unknown option " + name : "unexpected argument '" + name + "'",
                usage);
        }
        if (!given.insert(name).second) {
            return Refuse(tool, name + " is given twice", usage);
        }
        if (!value) {
            if (i + 1 >= arguments.size()) {
                return Refuse(tool, name + " needs a value (" + flag->value + ")", usage);
            }
            // The next argument is the value whatever it looks like, which lets a negative number
            // through to `read`.
            value = arguments[++i];
        }
        if (!flag->read(*value)) {
            return Refuse(tool,
                          name + " does not take '" + *value + "' (" + flag->value + ": " + flag->help + ")",
                          usage);
        }
    }
    return {};
}

bool ReadWholeNumber(const std::string& text, long long min, long long max, long long& number) {
    const char* end = text.data() + text.size();
    long long read = 0;
    const auto [stop, error] = std::from_chars(text.data(), end, read);
    // `from_chars` stops at the first character it cannot use, so "12x" leaves `stop` short of the
    // end and is refused. A number too large for `long long` comes back as an error.
    if (text.empty() || error != std::errc() || stop != end || read < min || read > max) {
        return false;
    }
    number = read;
    return true;
}

bool ReadSeed(const std::string& text, std::uint32_t& seed) {
    long long read = 0;
    // Reading into the wider type first means 4294967296 is refused instead of wrapping to 0.
    if (!ReadWholeNumber(text, 0, std::numeric_limits<std::uint32_t>::max(), read)) {
        return false;
    }
    seed = static_cast<std::uint32_t>(read);
    return true;
}

bool ReadRealNumber(const std::string& text, double min, double& number) {
    const char* end = text.data() + text.size();
    double read = 0.0;
    const auto [stop, error] = std::from_chars(text.data(), end, read);
    // `from_chars` also reads "inf" and "nan", and a NaN would pass the comparison with `min`,
    // hence the test for a finite number.
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(read) || read < min) {
        return false;
    }
    number = read;
    return true;
}

} // namespace Torvik::Aeloria::Tools
