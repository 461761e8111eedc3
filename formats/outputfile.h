#ifndef VELTRANE_FORMATS_OUTPUTFILE_H
#define VELTRANE_FORMATS_OUTPUTFILE_H

// Where a command's results go: standard output, or a file that is written
// whole or not at all.

#include <QString>
#include <memory>
#include <ostream>

class QSaveFile;

// A file is written into a temporary file beside it (QSaveFile) and renamed
// over it by Commit. Until then, and for good when Commit is never reached
// (an error, an interrupted run), any earlier file of that name stays as it
// was and the temporary file is removed.
class OutputFile {
public:
    // An empty path is standard output. Throws OutputError
    // ("не удалось записать файл «out/x.csv»: нет такого файла или папки") when
    // the temporary file cannot be created.
    explicit OutputFile(const QString& path);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    std::ostream& stream();

    // Flushes everything written and, for a file, puts it in place. Throws
    // OutputError when anything could not be written (a full disk, a closed
    // standard output).
    void Commit();

private:
    class Buffer;

    QString path_;
    std::unique_ptr<QSaveFile> file_;
    std::unique_ptr<Buffer> buffer_;
    std::unique_ptr<std::ostream> fileStream_;
};

#endif
