#include "messages/messages.h"

#include <cerrno>
#include <cstring>

std::string Quoted(std::string_view text)
{
    return "«" + std::string(text) + "»";
}

std::string SystemErrorText(int error)
{
    switch (error) {
    case ENOENT: return "нет такого файла или папки";
    case EACCES: return "нет прав доступа";
    case EISDIR: return "это папка, а не файл";
    case ENOSPC: return "на диске нет места";
    default: return std::strerror(error);
    }
}
