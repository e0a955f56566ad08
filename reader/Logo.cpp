/*
 * Decodes JPEG bytes into an RGB image with libjpeg, and reads the logo from the embedded
 * resource. Decode errors jump back to decodeJpeg, which returns a null image.
 */
#include "Logo.h"

#include <QFile>

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace {

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

void onJpegError(j_common_ptr info)
{
    // libjpeg's default error_exit ends the process, so this jumps back instead. The cast holds
    // because base is the first member.
    std::longjmp(reinterpret_cast<ErrorManager *>(info->err)->jump, 1);
}

}  // namespace

QImage decodeJpeg(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return {};
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = onJpegError;
    QImage image;
    // setjmp returns nonzero only after a longjmp. Any partly filled image is discarded, and
    // libjpeg's state is released.
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return {};
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(bytes.constData()), bytes.size());
    jpeg_read_header(&info, TRUE);
    // RGB output gives 3 bytes per pixel, matching Format_RGB888, so each scanline is decoded
    // straight into the image.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    image = QImage(int(info.output_width), int(info.output_height), QImage::Format_RGB888);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.scanLine(int(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return image;
}

QImage logoImage()
{
    // Registers the resource file compiled in under the name logo before it is read.
    Q_INIT_RESOURCE(logo);
    QFile file(QStringLiteral(":/logo.jpg"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return decodeJpeg(file.readAll());
}
