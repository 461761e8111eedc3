// The JPEG decoder of the reference table window on arbitrary bytes: every
// input either decodes to an RGB888 image of a size libjpeg accepts, or
// throws std::runtime_error with the decoder's message; nothing else, and
// nothing printed. The seed is the embedded picture itself.

#include <QByteArrayView>
#include <QImage>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "fuzz/check.h"
#include "ui/jpegdecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        const QImage image = DecodeJpeg(QByteArrayView(data, static_cast<qsizetype>(size)));
        FUZZ_CHECK(!image.isNull());
        FUZZ_CHECK(image.format() == QImage::Format_RGB888);
        FUZZ_CHECK(image.width() > 0 && image.height() > 0);
    } catch (const std::runtime_error& error) {
        FUZZ_CHECK(std::string_view(error.what()).starts_with("Cannot decode the picture: "));
    }
    return 0;
}
