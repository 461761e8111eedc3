// The ISC weather reader on arbitrary bytes (weather_fuzz.h says what it must do).

#include "fuzz/weather_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzWeather(data, size, WeatherFormat::Isc, "fuzz.isc");
    return 0;
}
