// The JSON reader: any text gives a value or a null with one log line, never a fault.
#include "FuzzSupport.h"
#include "engine/io/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::quietOnce();
    engine::Value value = engine::parseJson(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    (void)value;
    return 0;
}
