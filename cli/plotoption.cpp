#include "cli/plotoption.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <dlfcn.h>
#include <filesystem>
#include <system_error>
#include <utility>

#include "formats/errors.h"
#include "text/text.h"

namespace {

constexpr const char* kModuleName = "veltrane-pictures.so";

// The folders where the module may be, in the order they are tried: where an
// install puts it (VELTRANE_PICTURES_FROM_BIN, relative to the installed
// veltrane-cli), then beside veltrane-cli, as in the build tree. The
// executable's own path, not argv[0]: a link or PATH lookup finds the same
// folders.
std::vector<std::filesystem::path> ModuleFolders()
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    const std::filesystem::path folder = self.parent_path();
    return {(folder / VELTRANE_PICTURES_FROM_BIN).lexically_normal(), folder};
}

SavePictureFunction LoadModule(const std::string& option)
{
    const std::vector<std::filesystem::path> folders = ModuleFolders();
    for (const std::filesystem::path& folder : folders) {
        const std::filesystem::path module = folder / kModuleName;
        std::error_code error;
        if (!std::filesystem::exists(module, error))
            continue;
        // Never closed: the module's Qt stays in place until the program ends.
        void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            throw OutputError(option + ": " +
                              Tr("cli", "рисунки недоступны: модуль «%1» не загружается (%2)")
                                  .Arg(module.string())
                                  .Arg(dlerror()));
        void* symbol = dlsym(handle, kSavePictureSymbol);
        if (!symbol)
            throw OutputError(
                option + ": " +
                Tr("cli", "рисунки недоступны: «%1» — не модуль рисунков veltrane-cli").Arg(module.string()));
        return reinterpret_cast<SavePictureFunction>(symbol);
    }
    std::string where;
    for (std::size_t i = 0; i < folders.size(); ++i)
        where += (i == 0 ? std::string() : Tr("cli", "», ни в «").str()) + folders[i].string();
    if (folders.empty())
        throw OutputError(option + ": " +
                          Tr("cli", "рисунки недоступны: нет модуля рисунков %1").Arg(kModuleName));
    throw OutputError(
        option + ": " +
        Tr("cli", "рисунки недоступны: нет модуля рисунков %1 ни в «%2»").Arg(kModuleName).Arg(where));
}

} // namespace

PlotOption::PlotOption(CLI::App& command, const std::string& help, std::string name,
                       std::vector<std::string> extensions)
    : name_(std::move(name)), extensions_(std::move(extensions))
{
    command.add_option(name_, path_, help)->type_name(Tr("cli", "ФАЙЛ"))->group(Tr("cli", "Результаты"));
}

void PlotOption::Check()
{
    const std::string suffix =
        QFileInfo(QFile::decodeName(path_.c_str())).suffix().toLower().toStdString();
    if (std::ranges::find(extensions_, suffix) == extensions_.end()) {
        std::string names;
        for (std::size_t i = 0; i < extensions_.size(); ++i)
            names += (i == 0 ? "." : Tr("cli", " или .").str()) + extensions_[i];
        throw InputError(name_ + ": " + Tr("cli", "нужен файл %1, а не «%2»").Arg(names).Arg(path_));
    }
    if (!save_)
        save_ = LoadModule(name_);
}

void PlotOption::Save(const Picture& picture, QChar separator) const
{
    const QString path = QFile::decodeName(path_.c_str());
    QString error;
    if (!save_(&picture, &path, separator, &error))
        throw OutputError(error.toStdString());
}
