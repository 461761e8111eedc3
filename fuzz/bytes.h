#ifndef VELTRANE_FUZZ_BYTES_H
#define VELTRANE_FUZZ_BYTES_H

// Numbers for the model's fuzz targets from a fuzzer's bytes, read front to
// back; past the input's end every byte is 0. Double() gives mostly values of
// a plausible size, so that the model's ordinary branches are explored too,
// and every so often any double at all:
//   {1, 0xe8, 0x03} is 1000, {2, 0x39, 0x30} 123.45,
//   {3, 0x05, 0x00, 0x64} 5 * 10^0 (the exponent byte taken modulo 100).

#include <cmath>
#include <cstdint>
#include <cstring>

class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }

    template <typename T>
    T Raw()
    {
        unsigned char bytes[sizeof(T)];
        for (unsigned char& b : bytes)
            b = Byte();
        T value;
        std::memcpy(&value, bytes, sizeof value);
        return value;
    }

    // False for a value that is not finite, which no reader of the program's
    // inputs lets through: the caller drops the input.
    bool Double(double& value)
    {
        switch (Byte() % 4) {
        case 0:
            value = Raw<double>();
            break;
        case 1:
            value = Raw<std::int16_t>();
            break;
        case 2:
            value = Raw<std::int16_t>() / 100.0;
            break;
        default:
            value = Raw<std::int16_t>() * std::pow(10.0, Raw<std::int8_t>() % 100);
            break;
        }
        return std::isfinite(value);
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

#endif
