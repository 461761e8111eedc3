#include "ui/jpegdecoder.h"

#include <csetjmp>
#include <cstdio>
#include <stdexcept>
#include <string>

#include <jpeglib.h>

namespace {

// libjpeg reports a fatal error by calling error_exit, which by default ends
// the process. Ours jumps back to Decompress instead, with the message kept
// here. Throwing would have to unwind through libjpeg's C frames, which are
// not built for it.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf recovery;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void ErrorExit(j_common_ptr cinfo)
{
    auto* manager = reinterpret_cast<ErrorManager*>(cinfo->err);
    manager->base.format_message(cinfo, manager->message);
    std::longjmp(manager->recovery, 1);
}

// A warning (level -1) means damaged data that libjpeg would patch over with
// grey; an embedded picture must be whole, so a warning is fatal too. Trace
// messages (levels 0 and up) are dropped: nothing is ever printed.
void EmitMessage(j_common_ptr cinfo, int level)
{
    if (level < 0)
        ErrorExit(cinfo);
}

// Far beyond the program's own pictures, and well within what a desktop can
// spare.
constexpr unsigned long long kMaxPixels = 4096ULL * 4096;
constexpr long kMaxMemory = 256L * 1024 * 1024;

// The libjpeg calls, between one setjmp and the jumps back to it. No object
// with a destructor lives in this frame while libjpeg runs, so the jump skips
// none. Returns false with manager.message set when libjpeg gave up.
bool Decompress(QByteArrayView data, QImage* image, ErrorManager& manager)
{
    jpeg_decompress_struct cinfo;
    cinfo.err = jpeg_std_error(&manager.base);
    manager.base.error_exit = ErrorExit;
    manager.base.emit_message = EmitMessage;
    if (setjmp(manager.recovery) != 0) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(data.data()),
                 static_cast<unsigned long>(data.size()));
    // A damaged header may declare up to 65500 x 65500 pixels; refused here,
    // before libjpeg or the image allocate gigabytes for it.
    cinfo.mem->max_memory_to_use = kMaxMemory;
    jpeg_read_header(&cinfo, TRUE);
    if (static_cast<unsigned long long>(cinfo.image_width) * cinfo.image_height > kMaxPixels) {
        std::snprintf(manager.message, sizeof manager.message, "Picture too large: %ux%u pixels",
                      cinfo.image_width, cinfo.image_height);
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);

    *image = QImage(static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height),
                    QImage::Format_RGB888);
    if (image->isNull()) {
        std::snprintf(manager.message, sizeof manager.message, "Out of memory for %ux%u pixels",
                      cinfo.output_width, cinfo.output_height);
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = image->scanLine(static_cast<int>(cinfo.output_scanline));
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

} // namespace

QImage DecodeJpeg(QByteArrayView data)
{
    ErrorManager manager{};
    QImage image;
    if (!Decompress(data, &image, manager))
        throw std::runtime_error(std::string("Cannot decode the picture: ") + manager.message);
    return image;
}
