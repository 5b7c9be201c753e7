#pragma once
// The command line of a tool, read before Qt is started: Qt takes some
// options for itself ("-reverse", "-style", "-platform") and would leave the
// rest as folder names. Every argument before "--" that begins with "-" is an
// option, "-h" and "--help" ask for the usage, and an option the tool does
// not know is refused; everything else (and everything after "--") is an
// operand.
#include <cstring>
#include <string>
#include <vector>

namespace toolargs {

struct CommandLine {
    enum Outcome { Run, Help, Refused };
    Outcome outcome = Run;
    std::vector<std::string> options;   // the known options given, in order
    std::vector<std::string> operands;  // folders and the like
    std::string refused;                // the first unknown option

    bool has(const char* option) const
    {
        for (const std::string& o : options)
            if (o == option) return true;
        return false;
    }
};

// Reads argv[1..argc-1]; `known` lists the tool's own options besides the
// help. The first help or unknown option decides the outcome.
inline CommandLine read(int argc, const char* const* argv, const std::vector<std::string>& known = {})
{
    CommandLine cl;
    bool optionsEnd = false;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (!optionsEnd && std::strcmp(a, "--") == 0) {
            optionsEnd = true;
        } else if (!optionsEnd && a[0] == '-' && a[1] != '\0') {
            if (std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0) {
                cl.outcome = CommandLine::Help;
                return cl;
            }
            bool isKnown = false;
            for (const std::string& k : known) isKnown = isKnown || k == a;
            if (!isKnown) {
                cl.outcome = CommandLine::Refused;
                cl.refused = a;
                return cl;
            }
            cl.options.emplace_back(a);
        } else {
            cl.operands.emplace_back(a);
        }
    }
    return cl;
}

}  // namespace toolargs
