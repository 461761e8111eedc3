// weather: the hours of a weather file as a site run will use them, their
// summary and the wind rose.

#include <QFileInfo>

#include "cli/command.h"
#include "formats/errors.h"
#include "cli/exitstatus.h"
#include "cli/interruption.h"
#include "cli/outputoptions.h"
#include "cli/plotoption.h"
#include "formats/sitefile.h"
#include "formats/weatherlisting.h"
#include "cli/weatheroption.h"
#include "text/text.h"

namespace {

class WeatherCommand : public Command {
public:
    explicit WeatherCommand(CLI::App& program)
        : Command(program.add_subcommand(
              "weather", Tr("cli", "Часы файла погоды так, как их возьмёт расчёт площадки.\n\n"
                                   "Для каждого часа местного поясного времени — дата, час (1–24, "
                                   "час, который кончается в это время), направление ветра "
                                   "(откуда дует, градусы), скорость ветра, температура воздуха, "
                                   "класс стабильности, высота слоя перемешивания, высота солнца "
                                   "(где класс оценён по облачности) и состояние часа: ok, calm "
                                   "(штиль) или missing (пропуск); затем итог: часы, штили, "
                                   "пропуски и часы каждого класса. Широта, долгота, часовой пояс "
                                   "и тип местности берутся из файла площадки --site."))),
          weather_(*app()), output_(*app()),
          rose_(*app(),
                Tr("cli", "Нарисовать розу ветров в ФАЙЛ .svg или .png: 16 румбов, "
                          "полосы скорости ветра, штиль в центре"),
                "--wind-rose")
    {
        // Not required() to CLI11, so that its absence is told in Russian.
        app()->add_option("FILE", file_, Tr("cli", "Файл погоды: ISC, CSV или NOAA ISD"))->type_name("");
        app()
            ->add_option("--site", site_,
                         Tr("cli", "Файл площадки (TOML): её широта, долгота, часовой пояс "
                                   "и тип местности; без него — городская местность, "
                                   "время UTC, классы без оценки по облачности"))
            ->type_name(Tr("cli", "ФАЙЛ"))
            ->group(Tr("cli", "Погода"));
    }

    int Run() override
    {
        if (file_.empty())
            throw InputError(Tr("cli", "не указан файл погоды (FILE)"));
        WeatherSite site;
        if (!site_.empty())
            site = ReadSiteFile(site_).weather;
        if (rose_.given())
            rose_.Check();
        const std::vector<WeatherHour> hours = weather_.Read(file_, site);
        StopIfInterrupted();

        Results results(output_);
        WriteWeatherListing(results.stream(), results.style(), hours);
        results.Finish(&rose_, [&] {
            return WindRosePicture{&hours, QFileInfo(QString::fromStdString(file_)).fileName()};
        });
        return kExitComputed;
    }

private:
    WeatherFormatOption weather_;
    OutputOptions output_;
    PlotOption rose_;
    std::string file_;
    std::string site_;
};

} // namespace

std::unique_ptr<Command> MakeWeatherCommand(CLI::App& program)
{
    return std::make_unique<WeatherCommand>(program);
}
