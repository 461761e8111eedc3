#ifndef VELTRANE_CLI_PLOTOPTION_H
#define VELTRANE_CLI_PLOTOPTION_H

// --plot FILE: a picture of the results, SVG or PNG by the file's extension,
// drawn without a display by the module veltrane-pictures (pictures/), which
// is opened only when a picture is asked for: veltrane-cli itself links Qt
// Core alone, so a run that draws nothing starts as fast as any Qt Core
// program.
//
// How a command draws a new picture:
//   1. in pictures/pictures.h, a struct of what the command computed, added
//      to the Picture variant; in pictures/pictures.cpp, its Chart() overload;
//   2. in the command, a PlotOption member, Check() before any work (it
//      loads the module, so a missing module stops the run at once), and the
//      struct given to Results::Finish (or to Save) once the results are in.
// The module's one entry point draws every Picture, so neither the loading
// nor the install changes.

#include <CLI/CLI.hpp>
#include <QChar>
#include <string>
#include <vector>

#include "pictures/pictures.h"

class PlotOption {
public:
    // name: "--plot", or another option that saves a picture ("--wind-rose")
    // or a report ("--report", with the extensions {"pdf"}), which then
    // names the messages.
    PlotOption(CLI::App& command, const std::string& help, std::string name = "--plot",
               std::vector<std::string> extensions = {"svg", "png"});

    bool given() const { return !path_.empty(); }

    // Throws InputError "--plot: нужен файл .svg или .png, а не «map.jpg»"
    // ("--report: нужен файл .pdf, а не «r.txt»") for another extension, so
    // that the run stops before any work.
    // Then opens the module, found beside veltrane-cli (the build tree) or in
    // ../LIBDIR/veltrane/ from it (installed), and throws OutputError when it
    // is in neither or cannot be loaded:
    //   "--plot: рисунки недоступны: нет модуля рисунков veltrane-pictures.so
    //    ни в «/opt/bin», ни в «/opt/lib/veltrane»"
    //   "--plot: рисунки недоступны: модуль «/opt/bin/veltrane-pictures.so» не
    //    загружается (libQt6Charts.so.6: cannot open shared object file: ...)"
    void Check();

    // Draws picture with the decimal mark separator and saves it to the file
    // whole or not at all; Check() must have succeeded. Throws OutputError
    // when the file cannot be written.
    void Save(const Picture& picture, QChar separator) const;

private:
    std::string name_;
    std::vector<std::string> extensions_;
    std::string path_;
    SavePictureFunction save_ = nullptr;
};

#endif
