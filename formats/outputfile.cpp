#include "formats/outputfile.h"

#include <QFileInfo>
#include <QSaveFile>
#include <array>
#include <cerrno>
#include <iostream>
#include <streambuf>

#include "formats/errors.h"
#include "text/messages.h"
#include "text/text.h"

// Collects what is written and hands it to the file in large pieces.
class OutputFile::Buffer : public std::streambuf {
public:
    explicit Buffer(QSaveFile& file) : file_(file) { setp(data_.begin(), data_.end()); }

protected:
    int_type overflow(int_type c) override
    {
        if (!Drain())
            return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }

    int sync() override { return Drain() ? 0 : -1; }

private:
    bool Drain()
    {
        const qint64 size = pptr() - pbase();
        if (size > 0 && file_.write(pbase(), size) != size)
            return false;
        setp(data_.begin(), data_.end());
        return true;
    }

    QSaveFile& file_;
    std::array<char, 1 << 16> data_;
};

namespace {

// Qt's errorString() is in English: the reason comes from the errno that
// the failed call left, which the callers read before anything can change it.
[[noreturn]] void Fail(const QString& path, int error)
{
    throw OutputError(Tr("formats", "не удалось записать файл «%1»: %2")
                          .Arg(path.toStdString())
                          .Arg(SystemErrorText(error)));
}

} // namespace

OutputFile::OutputFile(const QString& path) : path_(path)
{
    if (path.isEmpty())
        return;
    file_ = std::make_unique<QSaveFile>(path);
    if (!file_->open(QIODevice::WriteOnly)) {
        const int error = errno;
        // QSaveFile refuses these two before any call that sets errno.
        const QFileInfo existing(path);
        if (existing.isDir())
            Fail(path_, EISDIR);
        if (existing.exists() && !existing.isWritable())
            Fail(path_, EACCES);
        Fail(path_, error);
    }
    buffer_ = std::make_unique<Buffer>(*file_);
    fileStream_ = std::make_unique<std::ostream>(buffer_.get());
}

// QSaveFile's own destructor removes the temporary file of an uncommitted run.
OutputFile::~OutputFile() = default;

std::ostream& OutputFile::stream()
{
    return file_ ? *fileStream_ : std::cout;
}

void OutputFile::Commit()
{
    if (!file_) {
        if (!std::cout.flush())
            throw OutputError(Tr("formats", "не удалось записать результаты в стандартный вывод"));
        return;
    }
    if (!fileStream_->flush() || !file_->commit())
        Fail(path_, errno);
}
