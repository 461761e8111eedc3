#include "text/messages.h"

#include <cerrno>
#include <cstring>

#include "text/text.h"

std::string Quoted(std::string_view text)
{
    return Tr("messages", "«%1»").Arg(text);
}

std::string SystemErrorText(int error)
{
    switch (error) {
    case ENOENT:
        return Tr("messages", "нет такого файла или папки");
    case EACCES:
        return Tr("messages", "нет прав доступа");
    case EISDIR:
        return Tr("messages", "это папка, а не файл");
    case ENOSPC:
        return Tr("messages", "на диске нет места");
    default: return std::strerror(error);
    }
}
