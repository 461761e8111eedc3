#ifndef VELTRANE_UI_JPEGDECODER_H
#define VELTRANE_UI_JPEGDECODER_H

#include <QByteArrayView>
#include <QImage>

// Decodes a JPEG file held in memory with libjpeg into an RGB888 image of the
// picture's own size. Grey pictures come out as RGB too.
//
// A picture that libjpeg refuses or warns about (not a JPEG, truncated,
// damaged, of a kind it does not support) throws std::runtime_error with a
// message naming the fault; nothing is printed and the process goes on.
// Examples:
//   the embedded 396 x 203 table     -> a 396 x 203 image
//   empty data                       -> throws "Cannot decode the picture: Empty input file"
//   a bitmap file                    -> throws "Cannot decode the picture: Not a JPEG file: ..."
//   the first half of a JPEG file    -> throws "Cannot decode the picture: Premature end of JPEG file"
//   a header declaring 35840 x 51969 -> throws "Cannot decode the picture: Picture too large: ..."
//                                       (more than 4096 x 4096 pixels are refused unread)
QImage DecodeJpeg(QByteArrayView data);

#endif
