// A stand-in target on which the regression pass's limits are tried (fuzz/regress.sh): the
// input "wait N" sleeps N seconds, so the clock runs while the CPU does not, as for an input
// on a busy machine; "spin" loops on the CPU and never ends; anything else ends at once.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    if (input.starts_with("wait ")) {
        std::this_thread::sleep_for(std::chrono::seconds(std::atoi(input.c_str() + 5)));
    } else if (input == "spin") {
        for (volatile unsigned turns = 0;; turns = turns + 1) {
        }
    }
    return 0;
}
