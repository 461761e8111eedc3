<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>AnalysisTab</name>
    <message>
        <source>Нажмите «Рассчитать»</source>
        <translation>Press &quot;Compute&quot;</translation>
    </message>
</context>
<context>
    <name>AnalysisWindow</name>
    <message>
        <source>Veltrane: анализ</source>
        <translation>Veltrane: analysis</translation>
    </message>
    <message>
        <source>Источник выброса</source>
        <translation>Stack</translation>
    </message>
    <message>
        <source>Q - Мощность выброса, г/с</source>
        <translation>Q - Emission rate, g/s</translation>
    </message>
    <message>
        <source>Мощность выброса загрязняющего вещества, г/с.
Больше 0; обычно от 0,001 до 10 000.</source>
        <translation>Emission rate of the pollutant, g/s.
Greater than 0; usually from 0.001 to 10 000.</translation>
    </message>
    <message>
        <source>h - Высота источника выброса, м</source>
        <translation>h - Stack height, m</translation>
    </message>
    <message>
        <source>Высота устья трубы над землёй, м.
Обычно от 2 до 300.</source>
        <translation>Height of the stack top above ground, m.
Usually from 2 to 300.</translation>
    </message>
    <message>
        <source>d - Диаметр источника выброса, м</source>
        <translation>d - Stack diameter, m</translation>
    </message>
    <message>
        <source>Внутренний диаметр устья трубы, м.
Обычно от 0,1 до 10.</source>
        <translation>Inside diameter of the stack top, m.
Usually from 0.1 to 10.</translation>
    </message>
    <message>
        <source>v - Скорость газа в устье ист., м/с</source>
        <translation>v - Stack exit velocity, m/s</translation>
    </message>
    <message>
        <source>Скорость выхода газов из устья трубы, м/с.
Обычно от 1 до 40.</source>
        <translation>Velocity of the gas leaving the stack, m/s.
Usually from 1 to 40.</translation>
    </message>
    <message>
        <source>ts - Температура газов, °С</source>
        <translation>ts - Stack gas temperature, °C</translation>
    </message>
    <message>
        <source>Температура газов в устье трубы, °С.
Обычно от 20 до 1000; газы горячее воздуха поднимаются выше.</source>
        <translation>Temperature of the gas at the stack top, °C.
Usually from 20 to 1000; gas hotter than the air rises higher.</translation>
    </message>
    <message>
        <source>Метеоусловия</source>
        <translation>Meteorology</translation>
    </message>
    <message>
        <source>u - Средняя скорость ветра, м/с</source>
        <translation>u - Mean wind speed, m/s</translation>
    </message>
    <message>
        <source>Средняя скорость ветра на высоте измерения, м/с.
Обычно от 0,5 до 20. Для наихудших условий
не нужна: там перебираются скорости от 1 до 20 м/с.</source>
        <translation>Mean wind speed at the anemometer height, m/s.
Usually from 0.5 to 20. Not needed for the worst case:
it tries the speeds from 1 to 20 m/s.</translation>
    </message>
    <message>
        <source>на высоте*, м</source>
        <translation>at height*, m</translation>
    </message>
    <message>
        <source>Высота, на которой измерена скорость ветра, м.
Обычно 10 (флюгер метеостанции); 0 или пусто — 10 м.</source>
        <translation>Height at which the wind speed was measured, m.
Usually 10 (the weather station&apos;s anemometer); 0 or empty — 10 m.</translation>
    </message>
    <message>
        <source>10</source>
        <translation>10</translation>
    </message>
    <message>
        <source>* - по умолчанию высота = 10 м</source>
        <translation>* - the default height is 10 m</translation>
    </message>
    <message>
        <source>Тип местности</source>
        <translation>Terrain type</translation>
    </message>
    <message>
        <source>Городской</source>
        <translation>Urban</translation>
    </message>
    <message>
        <source>Городская застройка: рассеивание по формулам для городской местности.</source>
        <translation>Built-up area: dispersion by the urban formulas.</translation>
    </message>
    <message>
        <source>Тип местности: городской</source>
        <translation>Terrain type: urban</translation>
    </message>
    <message>
        <source>Сельский</source>
        <translation>Rural</translation>
    </message>
    <message>
        <source>Открытая сельская местность: рассеивание по формулам для сельской местности.</source>
        <translation>Open country: dispersion by the rural formulas.</translation>
    </message>
    <message>
        <source>Тип местности: сельский</source>
        <translation>Terrain type: rural</translation>
    </message>
    <message>
        <source>Стабильность атмосферы</source>
        <translation>Atmospheric stability</translation>
    </message>
    <message>
        <source>Класс стабильности атмосферы по Pasquill: от A (сильно неустойчивая)
до F (умеренно устойчивая); D — нейтральная.
«Все классы» — для наихудших условий; профилю и карте нужен один класс.</source>
        <translation>Pasquill stability class: from A (very unstable)
to F (moderately stable); D is neutral.
&quot;All classes&quot; is for the worst case; the profile and the map need one class.</translation>
    </message>
    <message>
        <source>A</source>
        <translation>A</translation>
    </message>
    <message>
        <source>B</source>
        <translation>B</translation>
    </message>
    <message>
        <source>C</source>
        <translation>C</translation>
    </message>
    <message>
        <source>D</source>
        <translation>D</translation>
    </message>
    <message>
        <source>E</source>
        <translation>E</translation>
    </message>
    <message>
        <source>F</source>
        <translation>F</translation>
    </message>
    <message>
        <source>Все классы</source>
        <translation>All classes</translation>
    </message>
    <message>
        <source>t - Температура окр. среды, °С</source>
        <translation>t - Ambient temperature, °C</translation>
    </message>
    <message>
        <source>Температура окружающего воздуха, °С.
Обычно от −40 до 40.</source>
        <translation>Ambient air temperature, °C.
Usually from −40 to 40.</translation>
    </message>
    <message>
        <source>Точки расчёта</source>
        <translation>Receptors</translation>
    </message>
    <message>
        <source>y - Расстояние по перпендикуляру
до оси факела, м</source>
        <translation>y - Crosswind distance
from the plume axis, m</translation>
    </message>
    <message>
        <source>Расстояние от оси факела по горизонтали поперёк ветра, м.
0 — на оси факела; обычно от −2000 до 2000.</source>
        <translation>Horizontal crosswind distance from the plume axis, m.
0 is on the plume axis; usually from −2000 to 2000.</translation>
    </message>
    <message>
        <source>y - Расстояние по перпендикуляру до оси факела, м</source>
        <translation>y - Crosswind distance from the plume axis, m</translation>
    </message>
    <message>
        <source>z - Высота точки, м</source>
        <translation>z - Receptor height, m</translation>
    </message>
    <message>
        <source>Высота точек расчёта над землёй, м.
0 — приземная концентрация; обычно от 0 до 100.</source>
        <translation>Height of the receptors above ground, m.
0 is the ground-level concentration; usually from 0 to 100.</translation>
    </message>
    <message>
        <source>x - Расстояние по ветру от, м</source>
        <translation>x - Downwind distance from, m</translation>
    </message>
    <message>
        <source>Начало диапазона расстояний по ветру от трубы, м.
Не меньше 0; обычно 100.</source>
        <translation>Start of the range of downwind distances from the stack, m.
At least 0; usually 100.</translation>
    </message>
    <message>
        <source>100</source>
        <translation>100</translation>
    </message>
    <message>
        <source>до, м</source>
        <translation>to, m</translation>
    </message>
    <message>
        <source>Конец диапазона расстояний по ветру, м.
Не меньше начала; обычно 50 000 (50 км).</source>
        <translation>End of the range of downwind distances, m.
At least the start; usually 50 000 (50 km).</translation>
    </message>
    <message>
        <source>50000</source>
        <translation>50000</translation>
    </message>
    <message>
        <source>Предельное значение, мкг/м3</source>
        <translation>Limit, µg/m³</translation>
    </message>
    <message>
        <source>Предельное значение концентрации (например, ПДК), мкг/м3.
Больше 0; пусто — без предельного значения.
Где концентрация его достигает, отмечено на графике и на карте.</source>
        <translation>Concentration limit (an air quality standard, say), µg/m³.
Greater than 0; empty — no limit.
Where the concentration reaches it is marked on the chart and the map.</translation>
    </message>
    <message>
        <source>Рассчитать</source>
        <translation>Compute</translation>
    </message>
    <message>
        <source>Рассчитать то, что показано на открытой вкладке (F5).</source>
        <translation>Compute what the open tab shows (F5).</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Прервать расчёт (Esc).</source>
        <translation>Stop the computation (Esc).</translation>
    </message>
    <message>
        <source>Ход расчёта</source>
        <translation>Progress</translation>
    </message>
    <message>
        <source>Сообщение</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>Виды анализа</source>
        <translation>Analyses</translation>
    </message>
    <message>
        <source>Сохранить результаты…</source>
        <translation>Save results…</translation>
    </message>
    <message>
        <source>Сохранить результаты открытой вкладки в файл CSV или JSON.</source>
        <translation>Save the open tab&apos;s results to a CSV or JSON file.</translation>
    </message>
    <message>
        <source>Сохранить результаты</source>
        <translation>Save results</translation>
    </message>
    <message>
        <source>Сохранить рисунок…</source>
        <translation>Save picture…</translation>
    </message>
    <message>
        <source>Сохранить график открытой вкладки в файл PNG или SVG.</source>
        <translation>Save the open tab&apos;s chart to a PNG or SVG file.</translation>
    </message>
    <message>
        <source>Сохранить рисунок</source>
        <translation>Save picture</translation>
    </message>
    <message>
        <source>&amp;Файл</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Расчёт</source>
        <translation>&amp;Compute</translation>
    </message>
    <message>
        <source>&amp;Справка</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;Открыть сценарий…</source>
        <translation>&amp;Open scenario…</translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation>Ctrl+O</translation>
    </message>
    <message>
        <source>Прочитать исходные данные из файла сценария TOML</source>
        <translation>Read the inputs from a TOML scenario file</translation>
    </message>
    <message>
        <source>&amp;Сохранить сценарий…</source>
        <translation>&amp;Save scenario…</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <source>Записать исходные данные в файл сценария TOML</source>
        <translation>Write the inputs to a TOML scenario file</translation>
    </message>
    <message>
        <source>Сохранить &amp;результаты…</source>
        <translation>Save &amp;results…</translation>
    </message>
    <message>
        <source>Ctrl+E</source>
        <translation>Ctrl+E</translation>
    </message>
    <message>
        <source>Сохранить р&amp;исунок…</source>
        <translation>Save &amp;picture…</translation>
    </message>
    <message>
        <source>Ctrl+P</source>
        <translation>Ctrl+P</translation>
    </message>
    <message>
        <source>О&amp;тчёт…</source>
        <translation>Re&amp;port…</translation>
    </message>
    <message>
        <source>&amp;Выход</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Ctrl+Q</source>
        <translation>Ctrl+Q</translation>
    </message>
    <message>
        <source>&amp;Рассчитать</source>
        <translation>&amp;Compute</translation>
    </message>
    <message>
        <source>F5</source>
        <translation>F5</translation>
    </message>
    <message>
        <source>&amp;О программе</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>&amp;Отмена</source>
        <translation>C&amp;ancel</translation>
    </message>
    <message>
        <source>Esc</source>
        <translation>Esc</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;Veltrane: анализ&lt;/b&gt;&lt;/p&gt;&lt;p&gt;Версия </source>
        <translation>&lt;p&gt;&lt;b&gt;Veltrane: analysis&lt;/b&gt;&lt;/p&gt;&lt;p&gt;Version </translation>
    </message>
    <message>
        <source>&lt;/p&gt;&lt;p&gt;Наибольшая концентрация, наихудшие условия погоды, профиль и карта концентраций от одного источника по модели калькулятора Veltrane.&lt;/p&gt;&lt;p&gt;Лицензия GNU GPL версии 3 или более поздней.&lt;/p&gt;</source>
        <translation>&lt;/p&gt;&lt;p&gt;The greatest concentration, the worst-case weather, the profile and the concentration map of one stack by the model of the Veltrane calculator.&lt;/p&gt;&lt;p&gt;Licensed under the GNU GPL version 3 or later.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Профиль</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>Наихудшие условия</source>
        <translation>Worst case</translation>
    </message>
    <message>
        <source>Карта</source>
        <translation>Map</translation>
    </message>
    <message>
        <source>Площадка</source>
        <translation>Site</translation>
    </message>
    <message>
        <source>Что-то же Вы должны выбрасывать.</source>
        <translation>You must be emitting something.</translation>
    </message>
    <message>
        <source>Для профиля и карты выберите один класс, от A до F.</source>
        <translation>For the profile and the map choose one class, from A to F.</translation>
    </message>
    <message>
        <source>Расстояние не может быть меньше 0.</source>
        <translation>The distance cannot be less than 0.</translation>
    </message>
    <message>
        <source>Конец диапазона меньше его начала.</source>
        <translation>The end of the range is less than its start.</translation>
    </message>
    <message>
        <source>Предельное значение должно быть больше 0.</source>
        <translation>The limit must be greater than 0.</translation>
    </message>
    <message>
        <source>Расчёт прерван.</source>
        <translation>Computation stopped.</translation>
    </message>
    <message>
        <source>Расчёт не удался: %1</source>
        <translation>The computation failed: %1</translation>
    </message>
    <message>
        <source>Результаты сохранены в «%1»</source>
        <translation>Results saved to &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Результаты не сохранены: %1.</source>
        <translation>Results not saved: %1.</translation>
    </message>
    <message>
        <source>Рисунок сохранён в «%1»</source>
        <translation>Picture saved to &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Рисунок не сохранён: %1.</source>
        <translation>Picture not saved: %1.</translation>
    </message>
    <message>
        <source>Сохранить отчёт</source>
        <translation>Save report</translation>
    </message>
    <message>
        <source>Отчёт сохранён в «%1»</source>
        <translation>Report saved to &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Отчёт не сохранён: %1.</source>
        <translation>Report not saved: %1.</translation>
    </message>
    <message>
        <source>Открыть сценарий</source>
        <translation>Open scenario</translation>
    </message>
    <message>
        <source>Сценарий TOML (*.toml)</source>
        <translation>TOML scenario (*.toml)</translation>
    </message>
    <message>
        <source>Все файлы (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>Сценарий не прочитан: %1.</source>
        <translation>Scenario not read: %1.</translation>
    </message>
    <message>
        <source>Сценарий прочитан из «%1»</source>
        <translation>Scenario read from &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Сохранить сценарий</source>
        <translation>Save scenario</translation>
    </message>
    <message>
        <source>Сценарий сохранён в «%1»</source>
        <translation>Scenario saved to &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Сценарий не сохранён: %1.</source>
        <translation>Scenario not saved: %1.</translation>
    </message>
</context>
<context>
    <name>Charts</name>
    <message>
        <source>Максимум %1 мкг/м3 на %2 м</source>
        <translation>Maximum %1 µg/m³ at %2 m</translation>
    </message>
    <message>
        <source>у файла «%1» нет расширения: нужен .svg или .png</source>
        <translation>the file &quot;%1&quot; has no extension: .svg or .png is needed</translation>
    </message>
    <message>
        <source>неизвестный формат рисунка «.%1» (файл «%2»): нужен .svg или .png</source>
        <translation>unknown picture format &quot;.%1&quot; (file &quot;%2&quot;): .svg or .png is needed</translation>
    </message>
    <message>
        <source>не удалось записать файл «%1»</source>
        <translation>could not write the file &quot;%1&quot;</translation>
    </message>
    <message>
        <source>нет данных</source>
        <translation>missing</translation>
    </message>
    <message>
        <source>Источник %1</source>
        <translation>Source %1</translation>
    </message>
    <message>
        <source>нет вклада источников</source>
        <translation>no source contributions</translation>
    </message>
    <message>
        <source>%1 мкг/м3 (%2)</source>
        <translation>%1 µg/m³ (%2)</translation>
    </message>
    <message>
        <source>Концентрация, мкг/м3</source>
        <translation>Concentration, µg/m³</translation>
    </message>
    <message>
        <source>x, м</source>
        <translation>x, m</translation>
    </message>
    <message>
        <source>y, м</source>
        <translation>y, m</translation>
    </message>
    <message>
        <source>Источник выброса</source>
        <translation>Stack</translation>
    </message>
    <message>
        <source>Источники выброса</source>
        <translation>Sources</translation>
    </message>
    <message>
        <source>число блоков</source>
        <translation>number of blocks</translation>
    </message>
    <message>
        <source>мкг/м3</source>
        <translation>µg/m³</translation>
    </message>
    <message>
        <source>Предельное значение %1 мкг/м3</source>
        <translation>Limit %1 µg/m³</translation>
    </message>
    <message>
        <source> не достигается</source>
        <translation> not reached</translation>
    </message>
    <message>
        <source>x = %1 м, y = %2 м</source>
        <translation>x = %1 m, y = %2 m</translation>
    </message>
    <message>
        <source>x = %1 м, y = %2 м: </source>
        <translation>x = %1 m, y = %2 m: </translation>
    </message>
    <message>
        <source>превышений: %1</source>
        <translation>exceedances: %1</translation>
    </message>
    <message>
        <source> мкг/м3</source>
        <translation> µg/m³</translation>
    </message>
    <message>
        <source>нет данных: </source>
        <translation>no data: </translation>
    </message>
    <message>
        <source>Расстояние x, м</source>
        <translation>Distance x, m</translation>
    </message>
    <message>
        <source>Превышение предельного значения</source>
        <translation>Limit exceedance</translation>
    </message>
    <message>
        <source>x = %1 м, </source>
        <translation>x = %1 m, </translation>
    </message>
    <message>
        <source>нет значения: </source>
        <translation>no value: </translation>
    </message>
    <message>
        <source>до %1</source>
        <translation>up to %1</translation>
    </message>
    <message>
        <source>%1 и более</source>
        <translation>%1 and more</translation>
    </message>
    <message>
        <source>нет часов с ветром</source>
        <translation>no hours with wind</translation>
    </message>
    <message>
        <source>штиль</source>
        <translation>calm</translation>
    </message>
    <message>
        <source>С</source>
        <translation>N</translation>
    </message>
    <message>
        <source>В</source>
        <translation>E</translation>
    </message>
    <message>
        <source>Ю</source>
        <translation>S</translation>
    </message>
    <message>
        <source>З</source>
        <translation>W</translation>
    </message>
    <message>
        <source>Скорость ветра, м/с</source>
        <translation>Wind speed, m/s</translation>
    </message>
    <message>
        <source>Штиль: %1</source>
        <translation>Calm: %1</translation>
    </message>
    <message>
        <source>Часов с ветром: %1</source>
        <translation>Hours with wind: %1</translation>
    </message>
    <message>
        <source>Пропущено часов: %1</source>
        <translation>Missing hours: %1</translation>
    </message>
</context>
<context>
    <name>MapTab</name>
    <message>
        <source>x от, м</source>
        <translation>x from, m</translation>
    </message>
    <message>
        <source>Начало сетки по ветру, м.
е 0; обычно 100.</source>
        <translation>Grid start downwind, m.
At least 0; usually 100.</translation>
    </message>
    <message>
        <source>Сетка: x от, м</source>
        <translation>Grid: x from, m</translation>
    </message>
    <message>
        <source>100</source>
        <translation>100</translation>
    </message>
    <message>
        <source>до, м</source>
        <translation>to, m</translation>
    </message>
    <message>
        <source>Конец сетки по ветру, м.
е начала; обычно до 20 000.</source>
        <translation>Grid end downwind, m.
At least the start; usually up to 20 000.</translation>
    </message>
    <message>
        <source>Сетка: x до, м</source>
        <translation>Grid: x to, m</translation>
    </message>
    <message>
        <source>5000</source>
        <translation>5000</translation>
    </message>
    <message>
        <source>шаг, м</source>
        <translation>step, m</translation>
    </message>
    <message>
        <source>Шаг сетки по ветру, м.
; обычно от 10 до 500.</source>
        <translation>Grid step downwind, m.
Usually from 10 to 500.</translation>
    </message>
    <message>
        <source>Сетка: шаг по x, м</source>
        <translation>Grid: x step, m</translation>
    </message>
    <message>
        <source>25</source>
        <translation>25</translation>
    </message>
    <message>
        <source>y от, м</source>
        <translation>y from, m</translation>
    </message>
    <message>
        <source>Начало сетки поперёк ветра, м.
2000.</source>
        <translation>Grid start crosswind, m.
Usually −2000.</translation>
    </message>
    <message>
        <source>Сетка: y от, м</source>
        <translation>Grid: y from, m</translation>
    </message>
    <message>
        <source>-1000</source>
        <translation>-1000</translation>
    </message>
    <message>
        <source>Конец сетки поперёк ветра, м.
е начала; обычно 2000.</source>
        <translation>Grid end crosswind, m.
At least the start; usually 2000.</translation>
    </message>
    <message>
        <source>Сетка: y до, м</source>
        <translation>Grid: y to, m</translation>
    </message>
    <message>
        <source>1000</source>
        <translation>1000</translation>
    </message>
    <message>
        <source>Шаг сетки поперёк ветра, м.
; обычно от 5 до 100.</source>
        <translation>Grid step crosswind, m.
Usually from 5 to 100.</translation>
    </message>
    <message>
        <source>Сетка: шаг по y, м</source>
        <translation>Grid: y step, m</translation>
    </message>
    <message>
        <source>10</source>
        <translation>10</translation>
    </message>
    <message>
        <source>Изолинии, мкг/м3</source>
        <translation>Contours, µg/m³</translation>
    </message>
    <message>
        <source>Концентрации, мкг/м3, на которых провести изолинии, через пробел:
 10 50 100. Пусто — без изолиний (кроме предельного значения).</source>
        <translation>Concentrations, µg/m³, at which to draw contour lines, separated by spaces:
 10 50 100. Empty — no contours (but the limit&apos;s).</translation>
    </message>
    <message>
        <source>10 50 100</source>
        <translation>10 50 100</translation>
    </message>
    <message>
        <source>Карта концентрации</source>
        <translation>Concentration map</translation>
    </message>
    <message>
        <source>Концентрация у земли на сетке точек цветом, с изолиниями; труба в точке (0, 0).</source>
        <translation>The ground-level concentration on the receptor grid in colour, with contour lines; the stack at (0, 0).</translation>
    </message>
    <message>
        <source>Итог карты</source>
        <translation>Map summary</translation>
    </message>
    <message>
        <source>Примечание к карте</source>
        <translation>Map note</translation>
    </message>
    <message>
        <source>Концентрация на высоте %1 м: класс %2, u = %3 м/с</source>
        <translation>Concentration at a height of %1 m: class %2, u = %3 m/s</translation>
    </message>
    <message>
        <source>Уровни изолиний должны быть больше 0.</source>
        <translation>The contour levels must be greater than 0.</translation>
    </message>
    <message>
        <source>В сетке %1 × %2 узлов, а окно строит карту не больше чем из %3: увеличьте шаг.</source>
        <translation>The grid has %1 × %2 nodes, and the window draws maps of at most %3: make the step larger.</translation>
    </message>
    <message>
        <source>Расчёт карты…</source>
        <translation>Computing the map…</translation>
    </message>
    <message>
        <source>Сетка %1 × %2 узлов.</source>
        <translation>Grid of %1 × %2 nodes.</translation>
    </message>
    <message>
        <source>Наибольшая концентрация %1 мкг/м3 в точке x = %2 м, y = %3 м.</source>
        <translation>Greatest concentration %1 µg/m³ at x = %2 m, y = %3 m.</translation>
    </message>
    <message>
        <source>Предельное значение %1 мкг/м3 достигается или превышается в %2 узлах, на площади %3 м2.</source>
        <translation>The limit %1 µg/m³ is reached or exceeded at %2 nodes, over an area of %3 m².</translation>
    </message>
    <message>
        <source>В %1 узлах модель дала ошибку %2: на карте они не закрашены.</source>
        <translation>At %1 nodes the model failed with %2: they are left blank on the map.</translation>
    </message>
</context>
<context>
    <name>Pictures</name>
    <message>
        <source>Концентрация на оси факела, %1</source>
        <translation>Concentration along the plume axis, %1</translation>
    </message>
    <message>
        <source>Концентрация на высоте %1 м, %2</source>
        <translation>Concentration at a height of %1 m, %2</translation>
    </message>
    <message>
        <source>%1, мкг/м3</source>
        <translation>%1, µg/m³</translation>
    </message>
    <message>
        <source>Наибольшее %1 мкг/м3</source>
        <translation>Highest %1 µg/m³</translation>
    </message>
    <message>
        <source>Роза ветров: %1</source>
        <translation>Wind rose: %1</translation>
    </message>
</context>
<context>
    <name>ProfileTab</name>
    <message>
        <source>График профиля концентрации</source>
        <translation>Concentration profile chart</translation>
    </message>
    <message>
        <source>Концентрация вдоль оси факела в зависимости от расстояния; максимум отмечен точкой.</source>
        <translation>The concentration along the plume axis against distance; the maximum marked with a dot.</translation>
    </message>
    <message>
        <source>Логарифмическая шкала расстояний</source>
        <translation>Logarithmic distance axis</translation>
    </message>
    <message>
        <source>Расстояния на графике в логарифмическом масштабе (удобно, когда диапазон
ет больше десятикратного)</source>
        <translation>Distances on the chart on a logarithmic scale (useful when the range
spans more than tenfold)</translation>
    </message>
    <message>
        <source>Максимум профиля</source>
        <translation>Profile maximum</translation>
    </message>
    <message>
        <source>Превышение предельного значения</source>
        <translation>Limit exceedance</translation>
    </message>
    <message>
        <source>Примечание к профилю</source>
        <translation>Profile note</translation>
    </message>
    <message>
        <source>Расчёт профиля…</source>
        <translation>Computing the profile…</translation>
    </message>
    <message>
        <source>Максимума нет: %1.</source>
        <translation>No maximum: %1.</translation>
    </message>
    <message>
        <source>В %1 из %2 точек графика модель дала ошибку %3: там кривая прервана.</source>
        <translation>At %1 of the chart&apos;s %2 points the model failed with %3: the curve is broken there.</translation>
    </message>
    <message>
        <source>Максимум искался без %1 м диапазона, где модель даёт ошибку.</source>
        <translation>The maximum was sought without the %1 m of the range where the model fails.</translation>
    </message>
    <message>
        <source>Концентрация вдоль оси факела: класс %1, u = %2 м/с, y = %3 м, z = %4 м</source>
        <translation>Concentration along the plume axis: class %1, u = %2 m/s, y = %3 m, z = %4 m</translation>
    </message>
    <message>
        <source>%1, %2 м/с</source>
        <translation>%1, %2 m/s</translation>
    </message>
</context>
<context>
    <name>Report</name>
    <message>
        <source>не удалось записать файл «%1»</source>
        <translation>could not write the file &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Составлен %1, Veltrane %2</source>
        <translation>Made %1, Veltrane %2</translation>
    </message>
    <message>
        <source>Страница %1 из %2</source>
        <translation>Page %1 of %2</translation>
    </message>
    <message>
        <source>Расчёт рассеивания выбросов площадки</source>
        <translation>Dispersion of the site&apos;s emissions</translation>
    </message>
    <message>
        <source>Файл погоды: %1. Источников: %2, приёмников в расчёте: %3.</source>
        <translation>Weather file: %1. Sources: %2, receptors computed: %3.</translation>
    </message>
    <message>
        <source>Площадка</source>
        <translation>Site</translation>
    </message>
    <message>
        <source>не задана</source>
        <translation>not given</translation>
    </message>
    <message>
        <source>Величина</source>
        <translation>Statistic</translation>
    </message>
    <message>
        <source>Значение</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Местность</source>
        <translation>Terrain</translation>
    </message>
    <message>
        <source>городская</source>
        <translation>urban</translation>
    </message>
    <message>
        <source>сельская</source>
        <translation>rural</translation>
    </message>
    <message>
        <source>Высота измерения ветра, м</source>
        <translation>Anemometer height, m</translation>
    </message>
    <message>
        <source>Высота приёмников, м</source>
        <translation>Receptor height, m</translation>
    </message>
    <message>
        <source>Широта, °</source>
        <translation>Latitude, °</translation>
    </message>
    <message>
        <source>Долгота, °</source>
        <translation>Longitude, °</translation>
    </message>
    <message>
        <source>Часовой пояс</source>
        <translation>Time zone</translation>
    </message>
    <message>
        <source>Источники выброса</source>
        <translation>Sources</translation>
    </message>
    <message>
        <source>Источник</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>x, м</source>
        <translation>x, m</translation>
    </message>
    <message>
        <source>y, м</source>
        <translation>y, m</translation>
    </message>
    <message>
        <source>Выброс, г/с</source>
        <translation>Emission, g/s</translation>
    </message>
    <message>
        <source>Высота, м</source>
        <translation>Height, m</translation>
    </message>
    <message>
        <source>Диаметр, м</source>
        <translation>Diameter, m</translation>
    </message>
    <message>
        <source>Скорость газа, м/с</source>
        <translation>Exit velocity, m/s</translation>
    </message>
    <message>
        <source>Температура газа, °C</source>
        <translation>Gas temperature, °C</translation>
    </message>
    <message>
        <source>Приёмники</source>
        <translation>Receptors</translation>
    </message>
    <message>
        <source>Приёмников в расчёте: %1</source>
        <translation>Receptors computed: %1</translation>
    </message>
    <message>
        <source> (часть сети: с %1-го по %2-й по порядку)</source>
        <translation> (part of the network: receptors %1 to %2 in order)</translation>
    </message>
    <message>
        <source>Сетка: x от %1 до %2 м с шагом %3 м, y от %4 до %5 м с шагом %6 м — %7 × %8 = %9 узлов.</source>
        <translation>Grid: x from %1 to %2 m in steps of %3 m, y from %4 to %5 m in steps of %6 m — %7 × %8 = %9 nodes.</translation>
    </message>
    <message>
        <source>Полярная сеть: центр (%1; %2) м, %3 направлений от севера по часовой стрелке, расстояния %4 м — %5 приёмников.</source>
        <translation>Polar grid: centre (%1; %2) m, %3 directions clockwise from north, distances %4 m — %5 receptors.</translation>
    </message>
    <message>
        <source>Отдельные приёмники:</source>
        <translation>Discrete receptors:</translation>
    </message>
    <message>
        <source>Приёмник</source>
        <translation>Receptor</translation>
    </message>
    <message>
        <source>Погода</source>
        <translation>Weather</translation>
    </message>
    <message>
        <source>Файл</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Первый час</source>
        <translation>First hour</translation>
    </message>
    <message>
        <source>Последний час</source>
        <translation>Last hour</translation>
    </message>
    <message>
        <source>Часов</source>
        <translation>Hours</translation>
    </message>
    <message>
        <source>Штилей</source>
        <translation>Calms</translation>
    </message>
    <message>
        <source>Без данных</source>
        <translation>Missing</translation>
    </message>
    <message>
        <source>В расчёте</source>
        <translation>Computed</translation>
    </message>
    <message>
        <source>Часы по классам стабильности</source>
        <translation>Hours by stability class</translation>
    </message>
    <message>
        <source>Роза ветров: %1</source>
        <translation>Wind rose: %1</translation>
    </message>
    <message>
        <source>Наибольшие значения</source>
        <translation>Highest values</translation>
    </message>
    <message>
        <source>Для каждой величины — наибольшее значение среди приёмников (концентрации в мкг/м3, превышения — число блоков), где оно и когда кончается его блок.</source>
        <translation>For each statistic — the highest value among the receptors (concentrations in µg/m³, exceedances as a number of blocks), where it is and when its block ends.</translation>
    </message>
    <message>
        <source>нет блоков</source>
        <translation>no blocks</translation>
    </message>
    <message>
        <source>Конец блока</source>
        <translation>Block end</translation>
    </message>
    <message>
        <source>Превышения пределов</source>
        <translation>Limit exceedances</translation>
    </message>
    <message>
        <source>Период</source>
        <translation>Period</translation>
    </message>
    <message>
        <source>Предел, мкг/м3</source>
        <translation>Limit, µg/m³</translation>
    </message>
    <message>
        <source>Приёмников с превышениями</source>
        <translation>Receptors with exceedances</translation>
    </message>
    <message>
        <source>Наибольшее число блоков не ниже предела</source>
        <translation>Greatest number of blocks at or above the limit</translation>
    </message>
    <message>
        <source>Где, м</source>
        <translation>Where, m</translation>
    </message>
    <message>
        <source>Десять наибольших значений каждого периода</source>
        <translation>The ten highest values of each period</translation>
    </message>
    <message>
        <source>period: наибольшие средние за весь срок</source>
        <translation>period: the highest averages over the whole period</translation>
    </message>
    <message>
        <source>Карты</source>
        <translation>Maps</translation>
    </message>
    <message>
        <source>Наибольшее значение каждого периода и среднее за весь срок на сетке площадки; источники отмечены треугольниками, наибольшее значение среди всех приёмников — звездой.</source>
        <translation>The highest value of each period and the period average on the site&apos;s grid; the sources are marked with triangles, the highest value among all receptors with a star.</translation>
    </message>
    <message>
        <source>%1, мкг/м3</source>
        <translation>%1, µg/m³</translation>
    </message>
    <message>
        <source>Наибольшее %1 мкг/м3</source>
        <translation>Highest %1 µg/m³</translation>
    </message>
    <message>
        <source>Вклады источников в наибольшие значения</source>
        <translation>Source contributions to the highest values</translation>
    </message>
    <message>
        <source>Доля каждого источника, мкг/м3, в наибольшем значении каждого периода (в приёмнике и блоке первого из десяти наибольших).</source>
        <translation>Each source&apos;s share, µg/m³, of the highest value of each period (at the receptor and block of the first of the ten highest).</translation>
    </message>
    <message>
        <source>Вклады источников, %1</source>
        <translation>Source contributions, %1</translation>
    </message>
    <message>
        <source>Модель и методы</source>
        <translation>Model and methods</translation>
    </message>
    <message>
        <source>Концентрация каждого часа в каждом приёмнике — сумма вкладов всех источников по гауссовой модели факела: степенной профиль скорости ветра с высотой, понижение факела у устья трубы, подъём факела по формулам Бриггса, коэффициенты рассеяния Пасквилла — Гиффорда в форме ISC3, отражение от земли и от верхней границы слоя перемешивания. Где погода не даёт класса стабильности, он оценён по методу Тёрнера (индекс чистой радиации по высоте солнца, облачности и высоте нижней границы облаков). Штили и часы без данных не входят в расчёт, как в правилах EPA для штилей: среднее блока — сумма его часов, делённая на большее из числа часов без штилей и пропусков и 75 % часов блока. Блоки 3, 8 и 24 часов — часы каждых суток по часам; period — среднее за весь срок погоды.</source>
        <translation>The concentration of each hour at each receptor is the sum of the contributions of all sources by the Gaussian plume model: a power-law wind profile with height, stack-tip downwash, Briggs plume rise, Pasquill–Gifford dispersion coefficients in their ISC3 form, reflection from the ground and from the top of the mixing layer. Where the weather gives no stability class, it is estimated by Turner&apos;s method (the net radiation index from the solar elevation, the cloud cover and the ceiling height). Calms and missing hours are left out as in EPA&apos;s calms policy: a block&apos;s average is the sum of its hours divided by the larger of the number of hours without calms and missing data and 75 % of the block&apos;s hours. Blocks of 3, 8 and 24 hours are each day&apos;s clock hours; period is the average over the whole period of the weather.</translation>
    </message>
    <message>
        <source>%1, %2 м/с</source>
        <translation>%1, %2 m/s</translation>
    </message>
    <message>
        <source>класс %1, ветер %2 м/с</source>
        <translation>class %1, wind %2 m/s</translation>
    </message>
    <message>
        <source>Наибольшая концентрация на оси факела, %1</source>
        <translation>Greatest concentration along the plume axis, %1</translation>
    </message>
    <message>
        <source>Наихудшие условия: каждый класс при своей наихудшей скорости ветра</source>
        <translation>Worst case: each class at its worst wind speed</translation>
    </message>
    <message>
        <source>%1 нигде не достигает предельного значения %2 мкг/м3.</source>
        <translation>%1 reaches the limit of %2 µg/m³ nowhere.</translation>
    </message>
    <message>
        <source>Участки оси, где %1 не ниже предельного значения %2 мкг/м3:</source>
        <translation>Stretches of the axis where %1 is at or above the limit of %2 µg/m³:</translation>
    </message>
    <message>
        <source>От, м</source>
        <translation>From, m</translation>
    </message>
    <message>
        <source>До, м</source>
        <translation>To, m</translation>
    </message>
    <message>
        <source>Мощность выброса, г/с</source>
        <translation>Emission rate, g/s</translation>
    </message>
    <message>
        <source>Высота трубы, м</source>
        <translation>Stack height, m</translation>
    </message>
    <message>
        <source>Диаметр устья, м</source>
        <translation>Stack diameter, m</translation>
    </message>
    <message>
        <source>Скорость выхода газа, м/с</source>
        <translation>Exit velocity, m/s</translation>
    </message>
    <message>
        <source>Температура воздуха, °C</source>
        <translation>Air temperature, °C</translation>
    </message>
    <message>
        <source>Класс стабильности</source>
        <translation>Stability class</translation>
    </message>
    <message>
        <source>Скорость ветра, м/с</source>
        <translation>Wind speed, m/s</translation>
    </message>
    <message>
        <source>Смещение от оси y, м</source>
        <translation>Offset from the axis y, m</translation>
    </message>
    <message>
        <source>Высота приёмника z, м</source>
        <translation>Receptor height z, m</translation>
    </message>
    <message>
        <source>Расстояния, м</source>
        <translation>Distances, m</translation>
    </message>
    <message>
        <source>от %1 до %2, каждый целый метр</source>
        <translation>from %1 to %2, every whole metre</translation>
    </message>
    <message>
        <source>Предельное значение, мкг/м3</source>
        <translation>Limit, µg/m³</translation>
    </message>
    <message>
        <source>Наибольшая концентрация</source>
        <translation>Greatest concentration</translation>
    </message>
    <message>
        <source>Наибольшая концентрация %1 мкг/м3 на расстоянии %2 м от источника.</source>
        <translation>Greatest concentration %1 µg/m³ at a distance of %2 m from the source.</translation>
    </message>
    <message>
        <source>Модель даёт ошибку на %1 целых метрах диапазона; максимум найден среди остальных.</source>
        <translation>The model fails at %1 whole metres of the range; the maximum was found among the rest.</translation>
    </message>
    <message>
        <source>Концентрация</source>
        <translation>Concentration</translation>
    </message>
    <message>
        <source>Наихудшие условия погоды</source>
        <translation>Worst-case weather</translation>
    </message>
    <message>
        <source>Наихудшие условия: класс %1, ветер %2 м/с — наибольшая концентрация %3 мкг/м3 на расстоянии %4 м от источника.</source>
        <translation>Worst case: class %1, wind %2 m/s — greatest concentration %3 µg/m³ at a distance of %4 m from the source.</translation>
    </message>
    <message>
        <source>Оценки для других времён осреднения (множители EPA)</source>
        <translation>Estimates for other averaging periods (EPA factors)</translation>
    </message>
    <message>
        <source>Время осреднения</source>
        <translation>Averaging period</translation>
    </message>
    <message>
        <source>Множитель</source>
        <translation>Factor</translation>
    </message>
    <message>
        <source>1 час</source>
        <translation>1 hour</translation>
    </message>
    <message>
        <source>3 часа</source>
        <translation>3 hours</translation>
    </message>
    <message>
        <source>8 часов</source>
        <translation>8 hours</translation>
    </message>
    <message>
        <source>24 часа</source>
        <translation>24 hours</translation>
    </message>
    <message>
        <source>год</source>
        <translation>annual</translation>
    </message>
    <message>
        <source>Ни в одном случае максимум не найден: модель даёт ошибку на всех расстояниях.</source>
        <translation>No maximum found in any case: the model fails at every distance.</translation>
    </message>
    <message>
        <source>Максимум каждого класса и скорости ветра</source>
        <translation>Maximum of each class and wind speed</translation>
    </message>
    <message>
        <source>ошибка модели на %1 м диапазона</source>
        <translation>model error on %1 m of the range</translation>
    </message>
    <message>
        <source>Класс</source>
        <translation>Class</translation>
    </message>
    <message>
        <source>Ветер, м/с</source>
        <translation>Wind, m/s</translation>
    </message>
    <message>
        <source>Расстояние, м</source>
        <translation>Distance, m</translation>
    </message>
    <message>
        <source>Примечание</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>При наихудших условиях концентрация</source>
        <translation>In the worst case the concentration</translation>
    </message>
    <message>
        <source>Наибольшая концентрация от одного источника</source>
        <translation>Greatest concentration from one stack</translation>
    </message>
    <message>
        <source>Наихудшие условия погоды для одного источника</source>
        <translation>Worst-case weather for one stack</translation>
    </message>
    <message>
        <source>Исходные данные</source>
        <translation>Inputs</translation>
    </message>
    <message>
        <source>Концентрация на оси факела</source>
        <translation>Concentration along the plume axis</translation>
    </message>
    <message>
        <source>Концентрация рассчитана по гауссовой модели факела: степенной профиль скорости ветра с высотой, понижение факела у устья трубы, подъём факела по формулам Бриггса, коэффициенты рассеяния Пасквилла — Гиффорда в форме ISC3, отражение от земли и от верхней границы слоя перемешивания. Наибольшая концентрация найдена среди всех целых метров диапазона расстояний: ветвями и границами по участкам оси, с тем же результатом, что и расчёт в каждом метре.</source>
        <translation>The concentration is computed by the Gaussian plume model: a power-law wind profile with height, stack-tip downwash, Briggs plume rise, Pasquill–Gifford dispersion coefficients in their ISC3 form, reflection from the ground and from the top of the mixing layer. The greatest concentration is found among all whole metres of the range of distances, by branch and bound over stretches of the axis, with the same result as computing every metre.</translation>
    </message>
    <message>
        <source>Наихудшие условия — класс стабильности и скорость ветра с наибольшим максимумом среди сочетаний полной метеорологии SCREEN3; оценки для 3, 8 и 24 часов и года — часовое значение, умноженное на %1, %2, %3 и %4 по скрининговым методикам EPA.</source>
        <translation>The worst case is the stability class and wind speed with the greatest maximum among the combinations of SCREEN3&apos;s full meteorology; the estimates for 3, 8 and 24 hours and annual are the 1-hour value multiplied by %1, %2, %3 and %4 after EPA&apos;s screening procedures.</translation>
    </message>
    <message>
        <source>№</source>
        <translation>#</translation>
    </message>
</context>
<context>
    <name>ResultTexts</name>
    <message>
        <source> м</source>
        <translation> m</translation>
    </message>
    <message>
        <source> мкг/м3</source>
        <translation> µg/m³</translation>
    </message>
    <message>
        <source>Предельное значение %1 нигде от %2 до %3 м не достигается.</source>
        <translation>The limit %1 is reached nowhere from %2 to %3 m.</translation>
    </message>
    <message>
        <source>Предельное значение %1 достигается или превышается на %2 (всего %3 м).</source>
        <translation>The limit %1 is reached or exceeded on %2 (%3 m in all).</translation>
    </message>
</context>
<context>
    <name>SiteEditor</name>
    <message>
        <source>Источники, приёмники и данные площадки</source>
        <translation>Sources, receptors and site data</translation>
    </message>
    <message>
        <source>Данные площадки</source>
        <translation>Site data</translation>
    </message>
    <message>
        <source>Источники</source>
        <translation>Sources</translation>
    </message>
    <message>
        <source>Трубы площадки: по одной строке на источник</source>
        <translation>The site&apos;s stacks: one row per source</translation>
    </message>
    <message>
        <source>Источники площадки. Ctrl+V вставляет строки, скопированные из электронной таблицы; Ctrl+C копирует выделенные ячейки</source>
        <translation>The site&apos;s sources. Ctrl+V pastes rows copied from a spreadsheet; Ctrl+C copies the selected cells</translation>
    </message>
    <message>
        <source>Таблица источников</source>
        <translation>Source table</translation>
    </message>
    <message>
        <source>Добавить</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Добавить источник в конец таблицы</source>
        <translation>Add a source at the end of the table</translation>
    </message>
    <message>
        <source>Добавить источник</source>
        <translation>Add source</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Удалить выделенные строки источников</source>
        <translation>Delete the selected source rows</translation>
    </message>
    <message>
        <source>Удалить источники</source>
        <translation>Delete sources</translation>
    </message>
    <message>
        <source>Дублировать</source>
        <translation>Duplicate</translation>
    </message>
    <message>
        <source>Добавить копии выделенных строк источников с новыми именами</source>
        <translation>Add copies of the selected source rows under new names</translation>
    </message>
    <message>
        <source>Дублировать источники</source>
        <translation>Duplicate sources</translation>
    </message>
    <message>
        <source>Приёмники</source>
        <translation>Receptors</translation>
    </message>
    <message>
        <source>Где рассчитываются концентрации</source>
        <translation>Where the concentrations are computed</translation>
    </message>
    <message>
        <source>Сетка</source>
        <translation>Grid</translation>
    </message>
    <message>
        <source>Приёмники в узлах прямоугольной сетки</source>
        <translation>Receptors at the nodes of a Cartesian grid</translation>
    </message>
    <message>
        <source>Сетка приёмников</source>
        <translation>Receptor grid</translation>
    </message>
    <message>
        <source>от, м</source>
        <translation>from, m</translation>
    </message>
    <message>
        <source>до, м</source>
        <translation>to, m</translation>
    </message>
    <message>
        <source>шаг, м</source>
        <translation>step, m</translation>
    </message>
    <message>
        <source>x:</source>
        <translation>x:</translation>
    </message>
    <message>
        <source>Начало сетки по x (на восток), м.
Сетка идёт от начала до конца с шагом.</source>
        <translation>Grid start along x (east), m.
The grid runs from the start to the end by the step.</translation>
    </message>
    <message>
        <source>Сетка: x от</source>
        <translation>Grid: x from</translation>
    </message>
    <message>
        <source>Конец сетки по x (на восток), м.
Не меньше начала.</source>
        <translation>Grid end along x (east), m.
At least the start.</translation>
    </message>
    <message>
        <source>Сетка: x до</source>
        <translation>Grid: x to</translation>
    </message>
    <message>
        <source>Шаг сетки по x, м.
Больше 0.</source>
        <translation>Grid step along x, m.
Greater than 0.</translation>
    </message>
    <message>
        <source>Сетка: шаг по x</source>
        <translation>Grid: x step</translation>
    </message>
    <message>
        <source>y:</source>
        <translation>y:</translation>
    </message>
    <message>
        <source>Начало сетки по y (на север), м.
Сетка идёт от начала до конца с шагом.</source>
        <translation>Grid start along y (north), m.
The grid runs from the start to the end by the step.</translation>
    </message>
    <message>
        <source>Сетка: y от</source>
        <translation>Grid: y from</translation>
    </message>
    <message>
        <source>Конец сетки по y (на север), м.
Не меньше начала.</source>
        <translation>Grid end along y (north), m.
At least the start.</translation>
    </message>
    <message>
        <source>Сетка: y до</source>
        <translation>Grid: y to</translation>
    </message>
    <message>
        <source>Шаг сетки по y, м.
Больше 0.</source>
        <translation>Grid step along y, m.
Greater than 0.</translation>
    </message>
    <message>
        <source>Сетка: шаг по y</source>
        <translation>Grid: y step</translation>
    </message>
    <message>
        <source>Полярная сеть</source>
        <translation>Polar grid</translation>
    </message>
    <message>
        <source>Приёмники на лучах вокруг центра: направления от севера по часовой стрелке</source>
        <translation>Receptors on rays around a centre: directions clockwise from north</translation>
    </message>
    <message>
        <source>Полярная сеть приёмников</source>
        <translation>Polar receptor grid</translation>
    </message>
    <message>
        <source>Центр x, м</source>
        <translation>Centre x, m</translation>
    </message>
    <message>
        <source>Координата центра сети на восток, м.
Обычно место главной трубы.</source>
        <translation>East coordinate of the grid&apos;s centre, m.
Usually the main stack&apos;s place.</translation>
    </message>
    <message>
        <source>Центр сети: x</source>
        <translation>Grid centre: x</translation>
    </message>
    <message>
        <source>Центр y, м</source>
        <translation>Centre y, m</translation>
    </message>
    <message>
        <source>Координата центра сети на север, м.
Обычно место главной трубы.</source>
        <translation>North coordinate of the grid&apos;s centre, m.
Usually the main stack&apos;s place.</translation>
    </message>
    <message>
        <source>Центр сети: y</source>
        <translation>Grid centre: y</translation>
    </message>
    <message>
        <source>Направлений</source>
        <translation>Directions</translation>
    </message>
    <message>
        <source>Число направлений, целое, от 1.
Первое на север, далее по часовой стрелке.</source>
        <translation>Number of directions, a whole number from 1.
The first to the north, the rest clockwise.</translation>
    </message>
    <message>
        <source>Число направлений</source>
        <translation>Number of directions</translation>
    </message>
    <message>
        <source>Расстояния, м</source>
        <translation>Distances, m</translation>
    </message>
    <message>
        <source>Расстояния от центра, м, каждое больше 0,
через пробел или «;»: 100 200 500</source>
        <translation>Distances from the centre, m, each greater than 0,
separated by spaces or &quot;;&quot;: 100 200 500</translation>
    </message>
    <message>
        <source>Расстояния от центра</source>
        <translation>Distances from the centre</translation>
    </message>
    <message>
        <source>100 200 500</source>
        <translation>100 200 500</translation>
    </message>
    <message>
        <source>Точки</source>
        <translation>Discrete receptors</translation>
    </message>
    <message>
        <source>Отдельные приёмники с именами</source>
        <translation>Single named receptors</translation>
    </message>
    <message>
        <source>Приёмники с именами. Ctrl+V вставляет строки, скопированные из электронной таблицы; Ctrl+C копирует выделенные ячейки</source>
        <translation>Named receptors. Ctrl+V pastes rows copied from a spreadsheet; Ctrl+C copies the selected cells</translation>
    </message>
    <message>
        <source>Таблица точек</source>
        <translation>Receptor table</translation>
    </message>
    <message>
        <source>Добавить точку в конец таблицы</source>
        <translation>Add a receptor at the end of the table</translation>
    </message>
    <message>
        <source>Добавить точку</source>
        <translation>Add receptor</translation>
    </message>
    <message>
        <source>Удалить выделенные строки точек</source>
        <translation>Delete the selected receptor rows</translation>
    </message>
    <message>
        <source>Удалить точки</source>
        <translation>Delete receptors</translation>
    </message>
    <message>
        <source>Приёмников: 0</source>
        <translation>Receptors: 0</translation>
    </message>
    <message>
        <source>Число приёмников в сетке, полярной сети и точках вместе</source>
        <translation>Number of receptors in the grid, the polar grid and the discrete receptors together</translation>
    </message>
    <message>
        <source>Число приёмников</source>
        <translation>Number of receptors</translation>
    </message>
    <message>
        <source>Площадка</source>
        <translation>Site</translation>
    </message>
    <message>
        <source>Местность, высоты и положение площадки</source>
        <translation>The site&apos;s terrain, heights and location</translation>
    </message>
    <message>
        <source>Тип местности</source>
        <translation>Terrain type</translation>
    </message>
    <message>
        <source>Тип местности: городская застройка или открытая сельская местность.
От него зависят коэффициенты рассеяния.</source>
        <translation>Terrain type: built-up urban area or open rural country.
The dispersion coefficients depend on it.</translation>
    </message>
    <message>
        <source>Городской</source>
        <translation>Urban</translation>
    </message>
    <message>
        <source>Сельский</source>
        <translation>Rural</translation>
    </message>
    <message>
        <source>Высота измерения ветра, м</source>
        <translation>Anemometer height, m</translation>
    </message>
    <message>
        <source>Высота, на которой измерена скорость ветра в файле погоды, м.
Пусто: 10 м.</source>
        <translation>Height at which the weather file&apos;s wind speed was measured, m.
Empty: 10 m.</translation>
    </message>
    <message>
        <source>Высота измерения ветра</source>
        <translation>Anemometer height</translation>
    </message>
    <message>
        <source>10</source>
        <translation>10</translation>
    </message>
    <message>
        <source>Высота приёмников, м</source>
        <translation>Receptor height, m</translation>
    </message>
    <message>
        <source>Высота всех приёмников над землёй, м.
Пусто: 0.</source>
        <translation>Height of all receptors above ground, m.
Empty: 0.</translation>
    </message>
    <message>
        <source>Высота приёмников</source>
        <translation>Receptor height</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>Широта, °</source>
        <translation>Latitude, °</translation>
    </message>
    <message>
        <source>Широта площадки, градусы на север, от -90 до 90.
Нужна, чтобы оценить классы устойчивости по облачности.</source>
        <translation>The site&apos;s latitude, degrees north, from -90 to 90.
Needed to estimate the stability classes from cloud cover.</translation>
    </message>
    <message>
        <source>Широта</source>
        <translation>Latitude</translation>
    </message>
    <message>
        <source>Долгота, °</source>
        <translation>Longitude, °</translation>
    </message>
    <message>
        <source>Долгота площадки, градусы на восток, от -180 до 180.
Нужна, чтобы оценить классы устойчивости по облачности.</source>
        <translation>The site&apos;s longitude, degrees east, from -180 to 180.
Needed to estimate the stability classes from cloud cover.</translation>
    </message>
    <message>
        <source>Долгота</source>
        <translation>Longitude</translation>
    </message>
    <message>
        <source>Часовой пояс, ч</source>
        <translation>Time zone, h</translation>
    </message>
    <message>
        <source>Часовой пояс местного поясного времени, часы к востоку от UTC, от -12 до 14.
Пусто: 0.</source>
        <translation>Time zone of local standard time, hours east of UTC, from -12 to 14.
Empty: 0.</translation>
    </message>
    <message>
        <source>Часовой пояс</source>
        <translation>Time zone</translation>
    </message>
    <message>
        <source>Название</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Имя точки, под которым она стоит в результатах</source>
        <translation>The receptor&apos;s name in the results</translation>
    </message>
    <message>
        <source>x, м</source>
        <translation>x, m</translation>
    </message>
    <message>
        <source>Координата точки на восток от начала площадки, м</source>
        <translation>The receptor&apos;s coordinate east of the site&apos;s origin, m</translation>
    </message>
    <message>
        <source>y, м</source>
        <translation>y, m</translation>
    </message>
    <message>
        <source>Координата точки на север от начала площадки, м</source>
        <translation>The receptor&apos;s coordinate north of the site&apos;s origin, m</translation>
    </message>
    <message>
        <source>точка</source>
        <translation>receptor</translation>
    </message>
    <message>
        <source>Копировать</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Копировать выделенные ячейки для электронной таблицы</source>
        <translation>Copy the selected cells for a spreadsheet</translation>
    </message>
    <message>
        <source>Вставить</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Вставить строки из электронной таблицы с текущей ячейки</source>
        <translation>Paste rows from a spreadsheet at the current cell</translation>
    </message>
    <message>
        <source>distances: нужен непустой список чисел</source>
        <translation>distances: a non-empty list of numbers is needed</translation>
    </message>
    <message>
        <source>нет ни одного источника: добавьте строку</source>
        <translation>no source at all: add a row</translation>
    </message>
    <message>
        <source>нет ни одного приёмника: нужна сетка, полярная сеть или точка</source>
        <translation>no receptor at all: a grid, a polar grid or a discrete receptor is needed</translation>
    </message>
    <message>
        <source>в сетке</source>
        <translation>in the grid</translation>
    </message>
    <message>
        <source>в полярной сети</source>
        <translation>in the polar grid</translation>
    </message>
    <message>
        <source>Приёмников: — (ошибка %1)</source>
        <translation>Receptors: — (error %1)</translation>
    </message>
    <message>
        <source> и </source>
        <translation> and </translation>
    </message>
    <message>
        <source>Приёмников: </source>
        <translation>Receptors: </translation>
    </message>
    <message>
        <source>Имя источника, одно на каждый источник</source>
        <translation>The source&apos;s name, one for each source</translation>
    </message>
    <message>
        <source>Координата источника на восток от начала площадки, м</source>
        <translation>The source&apos;s coordinate east of the site&apos;s origin, m</translation>
    </message>
    <message>
        <source>Координата источника на север от начала площадки, м</source>
        <translation>The source&apos;s coordinate north of the site&apos;s origin, m</translation>
    </message>
    <message>
        <source>Выброс, г/с</source>
        <translation>Emission, g/s</translation>
    </message>
    <message>
        <source>Мощность выброса загрязняющего вещества, г/с, больше 0</source>
        <translation>Emission rate of the pollutant, g/s, greater than 0</translation>
    </message>
    <message>
        <source>Высота, м</source>
        <translation>Height, m</translation>
    </message>
    <message>
        <source>Высота устья трубы над землёй, м</source>
        <translation>Height of the stack top above ground, m</translation>
    </message>
    <message>
        <source>Диаметр, м</source>
        <translation>Diameter, m</translation>
    </message>
    <message>
        <source>Внутренний диаметр устья трубы, м</source>
        <translation>Inside diameter of the stack top, m</translation>
    </message>
    <message>
        <source>Скорость газа, м/с</source>
        <translation>Exit velocity, m/s</translation>
    </message>
    <message>
        <source>Скорость выхода газов из устья трубы, м/с</source>
        <translation>Velocity of the gas leaving the stack, m/s</translation>
    </message>
    <message>
        <source>Температура газов, °С</source>
        <translation>Gas temperature, °C</translation>
    </message>
    <message>
        <source>Температура газов в устье трубы, °С, выше -273</source>
        <translation>Temperature of the gas at the stack top, °C, above -273</translation>
    </message>
    <message>
        <source>источник</source>
        <translation>source</translation>
    </message>
    <message>
        <source>строка %1 таблицы</source>
        <translation>table row %1</translation>
    </message>
    <message>
        <source>%1, строка %2, «%3»: %4</source>
        <translation>%1, row %2, &quot;%3&quot;: %4</translation>
    </message>
</context>
<context>
    <name>SiteTab</name>
    <message>
        <source>Данные площадки и погода</source>
        <translation>Site data and weather</translation>
    </message>
    <message>
        <source>Данные площадки</source>
        <translation>Site data</translation>
    </message>
    <message>
        <source>Площадка</source>
        <translation>Site</translation>
    </message>
    <message>
        <source>Источники, приёмники и данные площадки</source>
        <translation>Sources, receptors and site data</translation>
    </message>
    <message>
        <source>Открыть площадку…</source>
        <translation>Open site…</translation>
    </message>
    <message>
        <source>Прочитать файл площадки (TOML), который читает veltrane-cli site</source>
        <translation>Read a site file (TOML) as veltrane-cli site reads it</translation>
    </message>
    <message>
        <source>Открыть площадку</source>
        <translation>Open site</translation>
    </message>
    <message>
        <source>Сохранить площадку…</source>
        <translation>Save site…</translation>
    </message>
    <message>
        <source>Записать площадку в файл TOML для veltrane-cli site</source>
        <translation>Write the site to a TOML file for veltrane-cli site</translation>
    </message>
    <message>
        <source>Сохранить площадку</source>
        <translation>Save site</translation>
    </message>
    <message>
        <source>Погода и величины</source>
        <translation>Weather and statistics</translation>
    </message>
    <message>
        <source>Погода</source>
        <translation>Weather</translation>
    </message>
    <message>
        <source>Открыть файл погоды…</source>
        <translation>Open weather file…</translation>
    </message>
    <message>
        <source>Прочитать погоду по часам: метеофайл ISC, наблюдения в CSV или файл NOAA ISD;
формат узнаётся по первым строкам</source>
        <translation>Read hourly weather: an ISC meteorological file, observations in CSV or a NOAA ISD file;
the format is recognised from the first lines</translation>
    </message>
    <message>
        <source>Открыть файл погоды</source>
        <translation>Open weather file</translation>
    </message>
    <message>
        <source>Файл погоды не выбран.</source>
        <translation>No weather file chosen.</translation>
    </message>
    <message>
        <source>Файл погоды</source>
        <translation>Weather file</translation>
    </message>
    <message>
        <source>Часы погоды: срок, штили, пропуски, классы устойчивости</source>
        <translation>The weather&apos;s hours: period, calms, missing hours, stability classes</translation>
    </message>
    <message>
        <source>Сводка погоды</source>
        <translation>Weather summary</translation>
    </message>
    <message>
        <source>Роза ветров: откуда дул ветер и с какой скоростью</source>
        <translation>Wind rose: where the wind blew from and how fast</translation>
    </message>
    <message>
        <source>Роза ветров</source>
        <translation>Wind rose</translation>
    </message>
    <message>
        <source>Величины расчёта</source>
        <translation>Statistics to compute</translation>
    </message>
    <message>
        <source>Периоды осреднения</source>
        <translation>Averaging periods</translation>
    </message>
    <message>
        <source>1-hour 3-hour 8-hour 24-hour period</source>
        <translation>1-hour 3-hour 8-hour 24-hour period</translation>
    </message>
    <message>
        <source>Периоды осреднения через пробел: 1-hour, 2-hour, 3-hour, 4-hour, 6-hour, 8-hour, 12-hour, 24-hour
и period — весь срок погоды.</source>
        <translation>Averaging periods separated by spaces: 1-hour, 2-hour, 3-hour, 4-hour, 6-hour, 8-hour, 12-hour, 24-hour
and period — the whole period of the weather.</translation>
    </message>
    <message>
        <source>Ранги</source>
        <translation>Ranks</translation>
    </message>
    <message>
        <source>1 2</source>
        <translation>1 2</translation>
    </message>
    <message>
        <source>Какие по величине значения каждого периода давать через пробел:
1 — наибольшее, 2 — второе.</source>
        <translation>Which ranked values of each period to give, separated by spaces:
1 — the highest, 2 — the second highest.</translation>
    </message>
    <message>
        <source>Процентили</source>
        <translation>Percentiles</translation>
    </message>
    <message>
        <source>Процентили значений блоков каждого периода через пробел,
от 90 до 100 (не включая 100): 99 99,8. Можно не задавать.</source>
        <translation>Percentiles of each period&apos;s block values separated by spaces,
from 90 to 100 (100 excluded): 99 99.8. Optional.</translation>
    </message>
    <message>
        <source>Пределы, мкг/м3</source>
        <translation>Limits, µg/m³</translation>
    </message>
    <message>
        <source>Пределы концентрации через пробел: ПЕРИОД=C, например 1-hour=350 24-hour=125.
Считается число блоков не ниже предела; на карте — изолиния предела.</source>
        <translation>Concentration limits separated by spaces: PERIOD=C, for example 1-hour=350 24-hour=125.
The number of blocks at or above the limit is counted; the map shows the limit&apos;s contour.</translation>
    </message>
    <message>
        <source>Изолинии, мкг/м3</source>
        <translation>Contours, µg/m³</translation>
    </message>
    <message>
        <source>Концентрации изолиний на карте через пробел, мкг/м3.
Можно не задавать.</source>
        <translation>Concentrations of the map&apos;s contour lines separated by spaces, µg/m³.
Optional.</translation>
    </message>
    <message>
        <source>Величина</source>
        <translation>Statistic</translation>
    </message>
    <message>
        <source>Величина на карте: наибольшее значение периода с его рангом,
процентиль, число превышений предела или среднее за весь срок</source>
        <translation>The statistic on the map: a period&apos;s ranked highest value,
a percentile, the number of exceedances of a limit or the period average</translation>
    </message>
    <message>
        <source>Величина на карте</source>
        <translation>Statistic on the map</translation>
    </message>
    <message>
        <source>Результаты расчёта площадки</source>
        <translation>Site run results</translation>
    </message>
    <message>
        <source>Результаты площадки</source>
        <translation>Site results</translation>
    </message>
    <message>
        <source>Карта</source>
        <translation>Map</translation>
    </message>
    <message>
        <source>Карта величины на сетке площадки: источники, наибольшее значение, изолинии.
Наведите на приёмник, чтобы прочесть значение; щёлкните, чтобы увидеть все его величины.</source>
        <translation>Map of the statistic on the site&apos;s grid: the sources, the highest value, the contours.
Point at a receptor to read its value; click it to see all its statistics.</translation>
    </message>
    <message>
        <source>Карта площадки</source>
        <translation>Site map</translation>
    </message>
    <message>
        <source>Щёлкните приёмник на карте.</source>
        <translation>Click a receptor on the map.</translation>
    </message>
    <message>
        <source>Приёмник, выбранный на карте</source>
        <translation>The receptor chosen on the map</translation>
    </message>
    <message>
        <source>Выбранный приёмник</source>
        <translation>Chosen receptor</translation>
    </message>
    <message>
        <source>Все величины выбранного приёмника</source>
        <translation>All statistics of the chosen receptor</translation>
    </message>
    <message>
        <source>Величины приёмника</source>
        <translation>Receptor statistics</translation>
    </message>
    <message>
        <source>Наибольшие значения</source>
        <translation>Highest values</translation>
    </message>
    <message>
        <source>Десять наибольших значений каждого периода: где и когда</source>
        <translation>The ten highest values of each period: where and when</translation>
    </message>
    <message>
        <source>Вклад источников</source>
        <translation>Source contributions</translation>
    </message>
    <message>
        <source>Период</source>
        <translation>Period</translation>
    </message>
    <message>
        <source>Период осреднения, наибольшее значение которого
делится между источниками</source>
        <translation>The averaging period whose highest value
is shared among the sources</translation>
    </message>
    <message>
        <source>Период вклада</source>
        <translation>Contribution period</translation>
    </message>
    <message>
        <source>Вклад каждого источника в наибольшее значение периода</source>
        <translation>Each source&apos;s contribution to the period&apos;s highest value</translation>
    </message>
    <message>
        <source>Итог расчёта площадки</source>
        <translation>Site run summary</translation>
    </message>
    <message>
        <source>Итог расчёта</source>
        <translation>Run summary</translation>
    </message>
    <message>
        <source>«Периоды осреднения»</source>
        <translation>&quot;Averaging periods&quot;</translation>
    </message>
    <message>
        <source>«Ранги»</source>
        <translation>&quot;Ranks&quot;</translation>
    </message>
    <message>
        <source>«Процентили»</source>
        <translation>&quot;Percentiles&quot;</translation>
    </message>
    <message>
        <source>«Пределы»</source>
        <translation>&quot;Limits&quot;</translation>
    </message>
    <message>
        <source>Наибольшее число превышений %1</source>
        <translation>Greatest number of exceedances %1</translation>
    </message>
    <message>
        <source>Наибольшее %1 мкг/м3</source>
        <translation>Highest %1 µg/m³</translation>
    </message>
    <message>
        <source>блок до %1</source>
        <translation>block ending %1</translation>
    </message>
    <message>
        <source>Значение</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Конец блока</source>
        <translation>Block end</translation>
    </message>
    <message>
        <source>Приёмник</source>
        <translation>Receptor</translation>
    </message>
    <message>
        <source>Откройте файл погоды</source>
        <translation>Open a weather file</translation>
    </message>
    <message>
        <source>Площадка TOML (*.toml)</source>
        <translation>TOML site (*.toml)</translation>
    </message>
    <message>
        <source>Все файлы (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>Площадка не открыта: %1</source>
        <translation>Site not opened: %1</translation>
    </message>
    <message>
        <source>Площадка не сохранена: исправьте отмеченные ячейки и поля.</source>
        <translation>Site not saved: correct the marked cells and fields.</translation>
    </message>
    <message>
        <source>Площадка не сохранена: %1</source>
        <translation>Site not saved: %1</translation>
    </message>
    <message>
        <source>Погода: ISC, CSV, NOAA ISD (*)</source>
        <translation>Weather: ISC, CSV, NOAA ISD (*)</translation>
    </message>
    <message>
        <source>Файл погоды: %1</source>
        <translation>Weather file: %1</translation>
    </message>
    <message>
        <source>Чтение погоды…</source>
        <translation>Reading the weather…</translation>
    </message>
    <message>
        <source>Роза ветров: %1</source>
        <translation>Wind rose: %1</translation>
    </message>
    <message>
        <source>Погода не прочитана: исправьте широту, долготу или часовой пояс площадки.</source>
        <translation>Weather not read: correct the site&apos;s latitude, longitude or time zone.</translation>
    </message>
    <message>
        <source>Откройте файл погоды.</source>
        <translation>Open a weather file.</translation>
    </message>
    <message>
        <source>Уровни изолиний должны быть больше 0.</source>
        <translation>The contour levels must be greater than 0.</translation>
    </message>
    <message>
        <source>Расчёт площадки…</source>
        <translation>Computing the site…</translation>
    </message>
    <message>
        <source>Щёлкните приёмник на карте или в таблице наибольших значений.</source>
        <translation>Click a receptor on the map or in the table of highest values.</translation>
    </message>
    <message>
        <source>Приёмников: %1, часов погоды: %2 (штиль %3, без данных %4).</source>
        <translation>Receptors: %1, weather hours: %2 (calm %3, missing %4).</translation>
    </message>
    <message>
        <source> Модель дала ошибку в %1 часах приёмников; эти часы не вошли в их значения.</source>
        <translation> The model failed in %1 receptor hours; those hours are left out of their values.</translation>
    </message>
    <message>
        <source>У этой величины нет значений: в погоде меньше блоков, чем этот ранг</source>
        <translation>This statistic has no values: the weather has fewer blocks than this rank</translation>
    </message>
    <message>
        <source>У площадки нет сетки приёмников: карты нет</source>
        <translation>The site has no receptor grid: no map</translation>
    </message>
    <message>
        <source>Приёмник %1</source>
        <translation>Receptor %1</translation>
    </message>
    <message>
        <source>Часы, когда модель дала ошибку</source>
        <translation>Hours the model failed</translation>
    </message>
    <message>
        <source>среднее</source>
        <translation>average</translation>
    </message>
    <message>
        <source>Вклад источников в наибольшее значение: %1</source>
        <translation>Source contributions to the highest value: %1</translation>
    </message>
    <message>
        <source>ESRI ASCII, величина на карте (*.asc)</source>
        <translation>ESRI ASCII, the statistic on the map (*.asc)</translation>
    </message>
    <message>
        <source>у величины на карте нет сетки приёмников</source>
        <translation>the statistic on the map has no receptor grid</translation>
    </message>
    <message>
        <source>весь срок</source>
        <translation>whole period</translation>
    </message>
    <message>
        <source>час</source>
        <translation>hour</translation>
    </message>
    <message>
        <source>часа</source>
        <translation>hours</translation>
    </message>
    <message>
        <source>часов</source>
        <translation>hours</translation>
    </message>
    <message>
        <source>%1-е наибольшее</source>
        <translation>highest value of rank %1</translation>
    </message>
    <message>
        <source>процентиль %1</source>
        <translation>percentile %1</translation>
    </message>
    <message>
        <source>превышения предела</source>
        <translation>exceedances of the limit</translation>
    </message>
    <message>
        <source>«%1» (%2; %3 м)</source>
        <translation>&quot;%1&quot; (%2; %3 m)</translation>
    </message>
    <message>
        <source>x %1 м, y %2 м</source>
        <translation>x %1 m, y %2 m</translation>
    </message>
    <message>
        <source>№</source>
        <translation>#</translation>
    </message>
</context>
<context>
    <name>WorstTab</name>
    <message>
        <source>Максимумы по классам и скоростям ветра</source>
        <translation>Maxima by stability class and wind speed</translation>
    </message>
    <message>
        <source>Наибольшая концентрация, мкг/м3, и расстояние до неё для каждого класса
ости (столбцы) и скорости ветра (строки). Наихудший случай выделен.</source>
        <translation>The greatest concentration, µg/m³, and its distance for each stability
class (columns) and wind speed (rows). The worst case is highlighted.</translation>
    </message>
    <message>
        <source>График наихудших условий</source>
        <translation>Worst-case chart</translation>
    </message>
    <message>
        <source>Профиль концентрации для каждого класса стабильности при его наихудшей скорости ветра.</source>
        <translation>The concentration profile of each stability class at its worst wind speed.</translation>
    </message>
    <message>
        <source>Наихудший случай</source>
        <translation>Worst case</translation>
    </message>
    <message>
        <source>Оценки для других периодов осреднения</source>
        <translation>Estimates for other averaging periods</translation>
    </message>
    <message>
        <source>Наибольшая разовая (часовая) концентрация, пересчитанная на 3 часа (× 0,9),
(× 0,7), сутки (× 0,4) и год (× 0,08).</source>
        <translation>The greatest 1-hour concentration scaled to 3 hours (× 0.9),
8 hours (× 0.7), 24 hours (× 0.4) and annual (× 0.08).</translation>
    </message>
    <message>
        <source>Превышение предельного значения</source>
        <translation>Limit exceedance</translation>
    </message>
    <message>
        <source>Примечание к наихудшим условиям</source>
        <translation>Worst-case note</translation>
    </message>
    <message>
        <source>%1, %2 м/с</source>
        <translation>%1, %2 m/s</translation>
    </message>
    <message>
        <source>Множитель</source>
        <translation>Factor</translation>
    </message>
    <message>
        <source>мкг/м3</source>
        <translation>µg/m³</translation>
    </message>
    <message>
        <source>1 час</source>
        <translation>1 hour</translation>
    </message>
    <message>
        <source>3 часа</source>
        <translation>3 hours</translation>
    </message>
    <message>
        <source>8 часов</source>
        <translation>8 hours</translation>
    </message>
    <message>
        <source>24 часа</source>
        <translation>24 hours</translation>
    </message>
    <message>
        <source>Год</source>
        <translation>Annual</translation>
    </message>
    <message>
        <source>Поиск наихудших условий…</source>
        <translation>Searching for the worst case…</translation>
    </message>
    <message>
        <source> м/с</source>
        <translation> m/s</translation>
    </message>
    <message>
        <source>Наихудшие условия: класс %1, ветер %2 м/с. %3</source>
        <translation>Worst case: class %1, wind %2 m/s. %3</translation>
    </message>
    <message>
        <source>Ни при одной погоде максимум не найден.</source>
        <translation>No maximum found in any weather.</translation>
    </message>
    <message>
        <source>%1
%2 м</source>
        <translation>%1
%2 m</translation>
    </message>
    <message>
        <source>Класс %1, ветер %2 м/с: %3</source>
        <translation>Class %1, wind %2 m/s: %3</translation>
    </message>
    <message>
        <source>нет значения</source>
        <translation>no value</translation>
    </message>
    <message>
        <source>Наихудший случай. </source>
        <translation>Worst case. </translation>
    </message>
    <message>
        <source>Класс %1 при ветре %2 не рассматривается.</source>
        <translation>Class %1 is not considered at a wind of %2.</translation>
    </message>
    <message>
        <source>Максимум не найден: %1.</source>
        <translation>No maximum found: %1.</translation>
    </message>
    <message>
        <source>Максимумы искались без тех расстояний, где модель даёт ошибку (всего %1 м по всем случаям).</source>
        <translation>The maxima were sought without the distances where the model fails (%1 m in all cases together).</translation>
    </message>
    <message>
        <source>Каждый класс при его наихудшей скорости ветра</source>
        <translation>Each class at its worst wind speed</translation>
    </message>
</context>
<context>
    <name>cli</name>
    <message>
        <source>Расчёт по строкам файла CSV.

В первой строке файла — названия столбцов: названия параметров без «--» (emission, class, downwind, ...), в каждой следующей — сценарий и точка. Чего нет в столбцах, берётся из параметров и файла сценария. Число с десятичной запятой пишется в кавычках: &quot;62,7&quot;. Результаты — столбцы файла, затем concentration и error, с --max ещё max-x и max-concentration; строка, где модель дала ошибку, несёт её сообщение в error. Файл читается дважды: сначала проверяется весь, затем рассчитывается строка за строкой.</source>
        <translation>Computes the rows of a CSV file.

The file&apos;s first line names the columns: the option names without &quot;--&quot; (emission, class, downwind, ...); each further line is a scenario and a receptor. What the columns do not give is taken from the options and the scenario file. A number with a decimal comma is written in quotes: &quot;62,7&quot;. The results are the file&apos;s columns, then concentration and error, with --max also max-x and max-concentration; a row where the model failed carries its message in error. The file is read twice: first checked whole, then computed row by row.</translation>
    </message>
    <message>
        <source>Файл CSV со сценариями</source>
        <translation>CSV file of scenarios</translation>
    </message>
    <message>
        <source>Для каждой строки также наибольшую концентрацию на оси (при её y и z) среди целых метров от --from до --to</source>
        <translation>For each row also the greatest concentration on the axis (at its y and z) among the whole metres from --from to --to</translation>
    </message>
    <message>
        <source>Расчёт</source>
        <translation>Computation</translation>
    </message>
    <message>
        <source>пакет</source>
        <translation>batch</translation>
    </message>
    <message>
        <source>максимум: </source>
        <translation>maximum: </translation>
    </message>
    <message>
        <source>в %1 из %2 строк модель дала ошибку; её сообщение — в их столбце error</source>
        <translation>the model failed in %1 of %2 rows; its message is in their error column</translation>
    </message>
    <message>
        <source>veltrane-cli — концентрация загрязняющего вещества от одного источника выброса по модели гауссовой струи, той же, что в калькуляторе Veltrane: в точке, на оси факела, её наибольшее значение, наихудшие условия погоды, сетка точек и расчёт по строкам файла CSV; а также расчёт площадки — нескольких источников по погоде за каждый час — и часы файла погоды с розой ветров. Числа пишутся с запятой или с точкой; концентрации — в мкг/м3.</source>
        <translation>veltrane-cli — the concentration of a pollutant from one stack by the Gaussian plume model of the Veltrane calculator: at a receptor, along the plume axis, its greatest value, the worst-case weather, a receptor grid and the rows of a CSV file; also a site run — several sources over hourly weather — and the hours of a weather file with a wind rose. Numbers are written with a decimal comma or point; concentrations are in µg/m³.</translation>
    </message>
    <message>
        <source>Примеры:

  $ veltrane-cli max --emission 100 --stack-height 50 --stack-diameter 1 \
  &gt; --exit-velocity 10 --gas-temperature 150 --wind-speed 5 --class D \
  &gt; --air-temperature 20
  $ veltrane-cli worst --scenario stack.toml --limit 500 --plot worst.svg
  $ veltrane-cli grid --scenario stack.toml --class F --wind-speed 2 \
  &gt; --x-from 100 --x-to 20000 --x-step 50 --y-from -2000 --y-to 2000 \
  &gt; --y-step 20 --asc map.asc --plot map.png --levels 10 50 100
  $ veltrane-cli batch stacks.csv --max -o results.csv
  $ veltrane-cli site plant.toml --weather hours.csv --limit 24-hour=125 \
  &gt; --format csv -o results.csv --plot map.png --statistic 24-hour-rank1
  $ veltrane-cli weather hours.csv --site plant.toml --wind-rose rose.svg

Параметры каждой команды: veltrane-cli КОМАНДА --help.

</source>
        <translation>Examples:

  $ veltrane-cli max --emission 100 --stack-height 50 --stack-diameter 1 \
  &gt; --exit-velocity 10 --gas-temperature 150 --wind-speed 5 --class D \
  &gt; --air-temperature 20
  $ veltrane-cli worst --scenario stack.toml --limit 500 --plot worst.svg
  $ veltrane-cli grid --scenario stack.toml --class F --wind-speed 2 \
  &gt; --x-from 100 --x-to 20000 --x-step 50 --y-from -2000 --y-to 2000 \
  &gt; --y-step 20 --asc map.asc --plot map.png --levels 10 50 100
  $ veltrane-cli batch stacks.csv --max -o results.csv
  $ veltrane-cli site plant.toml --weather hours.csv --limit 24-hour=125 \
  &gt; --format csv -o results.csv --plot map.png --statistic 24-hour-rank1
  $ veltrane-cli weather hours.csv --site plant.toml --wind-rose rose.svg

The options of each command: veltrane-cli COMMAND --help.

</translation>
    </message>
    <message>
        <source>Код завершения: 0 — всё рассчитано; 1 — модель дала ошибку в части точек, случаев, узлов или строк (у каждой в результатах её сообщение) или в единственном результате команды; 2 — ошибка в параметрах или во входном файле (ничего не записано); 130 — прервано Ctrl+C (ничего не записано).</source>
        <translation>Exit status: 0 — everything computed; 1 — the model failed at some of the receptors, cases, nodes or rows (each carries its message in the results) or in the command&apos;s only result; 2 — an error in the options or in an input file (nothing written); 130 — interrupted by Ctrl+C (nothing written).</translation>
    </message>
    <message>
        <source>point, profile, max, worst, grid, batch, site или weather</source>
        <translation>point, profile, max, worst, grid, batch, site or weather</translation>
    </message>
    <message>
        <source>нет значения</source>
        <translation>no value</translation>
    </message>
    <message>
        <source>не указан файл CSV (FILE)</source>
        <translation>no CSV file given (FILE)</translation>
    </message>
    <message>
        <source>неизвестный параметр «%1» (см. --help команды)</source>
        <translation>unknown option &quot;%1&quot; (see the command&apos;s --help)</translation>
    </message>
    <message>
        <source>неизвестная команда «%1»: нужна %2</source>
        <translation>unknown command &quot;%1&quot;: %2 is needed</translation>
    </message>
    <message>
        <source>лишний аргумент «%1»</source>
        <translation>extra argument &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Показать эту справку и выйти</source>
        <translation>Show this help and exit</translation>
    </message>
    <message>
        <source>Справка</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Показать версию и выйти</source>
        <translation>Show the version and exit</translation>
    </message>
    <message>
        <source>Команды</source>
        <translation>Commands</translation>
    </message>
    <message>
        <source>Показать справку команды и выйти</source>
        <translation>Show the command&apos;s help and exit</translation>
    </message>
    <message>
        <source>нужна команда: %1 (см. veltrane-cli --help)</source>
        <translation>a command is needed: %1 (see veltrane-cli --help)</translation>
    </message>
    <message>
        <source>недостаточно памяти</source>
        <translation>out of memory</translation>
    </message>
    <message>
        <source>Концентрация в узлах прямоугольной сетки.

Концентрация на высоте z в узлах сетки от --x-from до --x-to с шагом --x-step по ветру и от --y-from до --y-to с шагом --y-step поперёк ветра, не больше 100000000 узлов; считается на всех ядрах процессора. Узел, где модель даёт ошибку, несёт её сообщение в error.</source>
        <translation>The concentration at the nodes of a rectangular grid.

The concentration at height z at the grid nodes from --x-from to --x-to in steps of --x-step downwind and from --y-from to --y-to in steps of --y-step crosswind, at most 100000000 nodes; computed on all processor cores. A node where the model fails carries its message in error.</translation>
    </message>
    <message>
        <source>Начало сетки по x, м</source>
        <translation>Grid start along x, m</translation>
    </message>
    <message>
        <source>Конец сетки по x, м</source>
        <translation>Grid end along x, m</translation>
    </message>
    <message>
        <source>Шаг сетки по x, м</source>
        <translation>Grid step along x, m</translation>
    </message>
    <message>
        <source>Начало сетки по y, м</source>
        <translation>Grid start along y, m</translation>
    </message>
    <message>
        <source>Конец сетки по y, м</source>
        <translation>Grid end along y, m</translation>
    </message>
    <message>
        <source>Шаг сетки по y, м</source>
        <translation>Grid step along y, m</translation>
    </message>
    <message>
        <source>Предельное значение концентрации, мкг/м3: число узлов, где концентрация не ниже него, и их площадь</source>
        <translation>Concentration limit, µg/m³: the number of nodes where the concentration is at or above it, and their area</translation>
    </message>
    <message>
        <source>Концентрации изолиний на рисунке, мкг/м3, через пробел</source>
        <translation>Concentrations of the picture&apos;s contour lines, µg/m³, separated by spaces</translation>
    </message>
    <message>
        <source>Нарисовать карту в ФАЙЛ .svg или .png: цветом — концентрация, линии — на уровнях --levels и --limit</source>
        <translation>Draw the map into FILE .svg or .png: the concentration in colour, lines at the --levels and --limit</translation>
    </message>
    <message>
        <source>Сетка</source>
        <translation>Grid</translation>
    </message>
    <message>
        <source>Результаты</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>Записать сетку в ФАЙЛ ESRI ASCII (растр для QGIS, Surfer, GDAL). Ячейки этого формата квадратные: при разных шагах вместо cellsize пишутся dx и dy, которые читает GDAL (и QGIS), но не все программы</source>
        <translation>Write the grid to FILE as ESRI ASCII (a raster for QGIS, Surfer, GDAL). The format&apos;s cells are square: with unequal steps dx and dy are written instead of cellsize, which GDAL (and QGIS) read, but not every program</translation>
    </message>
    <message>
        <source>ФАЙЛ</source>
        <translation>FILE</translation>
    </message>
    <message>
        <source>начало сетки по x</source>
        <translation>grid start along x</translation>
    </message>
    <message>
        <source>конец сетки по x</source>
        <translation>grid end along x</translation>
    </message>
    <message>
        <source>шаг сетки по x</source>
        <translation>grid step along x</translation>
    </message>
    <message>
        <source>начало сетки по y</source>
        <translation>grid start along y</translation>
    </message>
    <message>
        <source>конец сетки по y</source>
        <translation>grid end along y</translation>
    </message>
    <message>
        <source>шаг сетки по y</source>
        <translation>grid step along y</translation>
    </message>
    <message>
        <source>сетка</source>
        <translation>grid</translation>
    </message>
    <message>
        <source>сетка: </source>
        <translation>grid: </translation>
    </message>
    <message>
        <source>модель дала ошибку в %1 из %2 узлов сетки; её сообщение — в их строках (error)</source>
        <translation>the model failed at %1 of %2 grid nodes; its message is in their rows (error)</translation>
    </message>
    <message>
        <source>не задано значение %1 (%2, м)</source>
        <translation>no value of %1 given (%2, m)</translation>
    </message>
    <message>
        <source>Запуск</source>
        <translation>Usage</translation>
    </message>
    <message>
        <source>ПАРАМЕТРЫ</source>
        <translation>OPTIONS</translation>
    </message>
    <message>
        <source>КОМАНДА</source>
        <translation>COMMAND</translation>
    </message>
    <message>
        <source>КОМАНДЫ</source>
        <translation>COMMANDS</translation>
    </message>
    <message>
        <source>(обязательно)</source>
        <translation>(required)</translation>
    </message>
    <message>
        <source>
Аргументы:
</source>
        <translation>
Arguments:
</translation>
    </message>
    <message>
        <source>прервано</source>
        <translation>interrupted</translation>
    </message>
    <message>
        <source>Наибольшая концентрация на оси факела и расстояние до неё.

Наибольшая концентрация при смещении y и на высоте z среди всех целых метров от --from до --to и расстояние до неё (ближайшее к источнику из равных): наибольшая на всём диапазоне, а не местный максимум. Расстояния, где модель даёт ошибку, пропускаются.</source>
        <translation>The greatest concentration along the plume axis and its distance.

The greatest concentration at offset y and height z among all whole metres from --from to --to, and its distance (the nearest to the source of equal ones): the greatest over the whole range, not a local maximum. Distances where the model fails are skipped.</translation>
    </message>
    <message>
        <source>Предельное значение концентрации, мкг/м3: участки оси (с точностью до метра), где концентрация не ниже него</source>
        <translation>Concentration limit, µg/m³: the stretches of the axis (to the metre) where the concentration is at or above it</translation>
    </message>
    <message>
        <source>Нарисовать профиль в ФАЙЛ .svg или .png: максимум отмечен и подписан, предельное значение — линией</source>
        <translation>Draw the profile into FILE .svg or .png: the maximum marked and labelled, the limit as a line</translation>
    </message>
    <message>
        <source>Записать отчёт в ФАЙЛ .pdf: исходные данные, наибольшая концентрация и расстояние до неё, участки выше предела, профиль и методы расчёта</source>
        <translation>Write a report to FILE .pdf: the inputs, the greatest concentration and its distance, the stretches above the limit, the profile and the methods</translation>
    </message>
    <message>
        <source>модель даёт ошибку на %1 из %2 целых метров диапазона; максимум найден среди остальных</source>
        <translation>the model fails at %1 of the range&apos;s %2 whole metres; the maximum was found among the rest</translation>
    </message>
    <message>
        <source>ЧИСЛО</source>
        <translation>NUMBER</translation>
    </message>
    <message>
        <source>Вид результатов: table — таблица (по умолчанию), csv или json</source>
        <translation>Form of the results: table (the default), csv or json</translation>
    </message>
    <message>
        <source>ВИД</source>
        <translation>FORM</translation>
    </message>
    <message>
        <source>Записать результаты в ФАЙЛ вместо стандартного вывода; файл пишется целиком или не пишется вовсе</source>
        <translation>Write the results to FILE instead of standard output; the file is written whole or not at all</translation>
    </message>
    <message>
        <source>нужно table, csv или json, а не «%1»</source>
        <translation>table, csv or json is needed, not &quot;%1&quot;</translation>
    </message>
    <message>
        <source>рисунки недоступны: модуль «%1» не загружается (%2)</source>
        <translation>pictures unavailable: the module &quot;%1&quot; does not load (%2)</translation>
    </message>
    <message>
        <source>рисунки недоступны: «%1» — не модуль рисунков veltrane-cli</source>
        <translation>pictures unavailable: &quot;%1&quot; is not the picture module of veltrane-cli</translation>
    </message>
    <message>
        <source>», ни в «</source>
        <translation>&quot;, nor in &quot;</translation>
    </message>
    <message>
        <source>рисунки недоступны: нет модуля рисунков %1</source>
        <translation>pictures unavailable: no picture module %1</translation>
    </message>
    <message>
        <source>рисунки недоступны: нет модуля рисунков %1 ни в «%2»</source>
        <translation>pictures unavailable: no picture module %1 in &quot;%2&quot;</translation>
    </message>
    <message>
        <source> или .</source>
        <translation> or .</translation>
    </message>
    <message>
        <source>нужен файл %1, а не «%2»</source>
        <translation>a %1 file is needed, not &quot;%2&quot;</translation>
    </message>
    <message>
        <source>Концентрация в одной точке (x, y, z), мкг/м3.

То же число, что показывает калькулятор для тех же данных.</source>
        <translation>The concentration at one receptor (x, y, z), µg/m³.

The same number the calculator shows for the same inputs.</translation>
    </message>
    <message>
        <source>Концентрация на оси факела на ряде расстояний.

Концентрация при смещении y от оси и на высоте z на каждом расстоянии списка --distances или, по умолчанию, ряда: каждые 100 м от 100 до 3000 м, каждые 500 м до 10000 м, затем 15, 20, 25, 30, 40 и 50 км — в пределах от --from до --to, включая их самих. Расстояние, где модель даёт ошибку, несёт её сообщение в error; остальные рассчитываются как обычно.</source>
        <translation>The concentration along the plume axis at a series of distances.

The concentration at offset y from the axis and height z at each distance of the list --distances or, by default, of the series: every 100 m from 100 to 3000 m, every 500 m up to 10000 m, then 15, 20, 25, 30, 40 and 50 km — within --from to --to, both included. A distance where the model fails carries its message in error; the rest are computed as usual.</translation>
    </message>
    <message>
        <source>Расстояния x, м, через пробел: вместо ряда по умолчанию</source>
        <translation>Distances x, m, separated by spaces: instead of the default series</translation>
    </message>
    <message>
        <source>Предельное значение концентрации, мкг/м3: участки оси (с точностью до метра, в пределах --from..--to), где концентрация не ниже него</source>
        <translation>Concentration limit, µg/m³: the stretches of the axis (to the metre, within --from..--to) where the concentration is at or above it</translation>
    </message>
    <message>
        <source>модель дала ошибку на %1 из %2 расстояний; её сообщение — в их строках (error)</source>
        <translation>the model failed at %1 of %2 distances; its message is in their rows (error)</translation>
    </message>
    <message>
        <source>Начало диапазона расстояний x, м (по умолчанию 100)</source>
        <translation>Start of the range of distances x, m (default 100)</translation>
    </message>
    <message>
        <source>Конец диапазона расстояний x, м (по умолчанию 50000)</source>
        <translation>End of the range of distances x, m (default 50000)</translation>
    </message>
    <message>
        <source>начало диапазона не может быть меньше 0, а задано %1</source>
        <translation>the start of the range cannot be less than 0, but %1 is given</translation>
    </message>
    <message>
        <source>--from %1 больше --to %2</source>
        <translation>--from %1 is greater than --to %2</translation>
    </message>
    <message>
        <source>между --from %1 и --to %2 нет ни одного целого метра</source>
        <translation>there is no whole metre between --from %1 and --to %2</translation>
    </message>
    <message>
        <source>Мощность выброса, г/с (больше 0)</source>
        <translation>Emission rate, g/s (greater than 0)</translation>
    </message>
    <message>
        <source>Высота источника выброса, м</source>
        <translation>Stack height, m</translation>
    </message>
    <message>
        <source>Диаметр источника выброса, м</source>
        <translation>Stack inside diameter, m</translation>
    </message>
    <message>
        <source>Скорость газа в устье источника, м/с</source>
        <translation>Stack gas exit velocity, m/s</translation>
    </message>
    <message>
        <source>Температура газов, °С</source>
        <translation>Stack gas exit temperature, °C</translation>
    </message>
    <message>
        <source>Средняя скорость ветра, м/с, на высоте --wind-height</source>
        <translation>Mean wind speed, m/s, at the height --wind-height</translation>
    </message>
    <message>
        <source>Высота, на которой задана скорость ветра, м (по умолчанию 10)</source>
        <translation>Anemometer height at which the wind speed is given, m (default 10)</translation>
    </message>
    <message>
        <source>Тип местности: urban — городской, rural — сельский (по умолчанию urban)</source>
        <translation>Terrain type: urban or rural (default urban)</translation>
    </message>
    <message>
        <source>Класс стабильности атмосферы: A, B, C, D, E или F</source>
        <translation>Atmospheric stability class: A, B, C, D, E or F</translation>
    </message>
    <message>
        <source>Температура окружающей среды, °С</source>
        <translation>Ambient air temperature, °C</translation>
    </message>
    <message>
        <source>x — расстояние до проекции точки на ось факела, м</source>
        <translation>x — downwind distance of the receptor along the plume axis, m</translation>
    </message>
    <message>
        <source>y — расстояние по перпендикуляру до оси факела, м (по умолчанию 0)</source>
        <translation>y — crosswind distance of the receptor from the plume axis, m (default 0)</translation>
    </message>
    <message>
        <source>z — высота точки, м (по умолчанию 0)</source>
        <translation>z — receptor height above ground, m (default 0)</translation>
    </message>
    <message>
        <source>Файл сценария (TOML): значения с ключами — названиями параметров без «--», например emission = 100; параметры командной строки важнее файла</source>
        <translation>Scenario file (TOML): values under keys that are the option names without &quot;--&quot;, for example emission = 100; the command line&apos;s options take precedence over the file</translation>
    </message>
    <message>
        <source>Сценарий</source>
        <translation>Scenario</translation>
    </message>
    <message>
        <source>Точка</source>
        <translation>Receptor</translation>
    </message>
    <message>
        <source>КЛАСС</source>
        <translation>CLASS</translation>
    </message>
    <message>
        <source>МЕСТНОСТЬ</source>
        <translation>TERRAIN</translation>
    </message>
    <message>
        <source>Часы файла погоды так, как их возьмёт расчёт площадки.

Для каждого часа местного поясного времени — дата, час (1–24, час, который кончается в это время), направление ветра (откуда дует, градусы), скорость ветра, температура воздуха, класс стабильности, высота слоя перемешивания, высота солнца (где класс оценён по облачности) и состояние часа: ok, calm (штиль) или missing (пропуск); затем итог: часы, штили, пропуски и часы каждого класса. Широта, долгота, часовой пояс и тип местности берутся из файла площадки --site.</source>
        <translation>The hours of a weather file as a site run takes them.

For each hour of local standard time — the date, the hour (1–24, the hour ending at that time), the wind direction (where it blows from, degrees), the wind speed, the air temperature, the stability class, the mixing height, the solar elevation (where the class is estimated from the cloud cover) and the hour&apos;s status: ok, calm or missing; then the totals: hours, calms, missing hours and the hours of each class. The latitude, longitude, time zone and terrain type come from the site file --site.</translation>
    </message>
    <message>
        <source>Нарисовать розу ветров в ФАЙЛ .svg или .png: 16 румбов, полосы скорости ветра, штиль в центре</source>
        <translation>Draw a wind rose into FILE .svg or .png: 16 directions, bands of wind speed, calms at the centre</translation>
    </message>
    <message>
        <source>Файл погоды: ISC, CSV или NOAA ISD</source>
        <translation>Weather file: ISC, CSV or NOAA ISD</translation>
    </message>
    <message>
        <source>Файл площадки (TOML): её широта, долгота, часовой пояс и тип местности; без него — городская местность, время UTC, классы без оценки по облачности</source>
        <translation>Site file (TOML): its latitude, longitude, time zone and terrain type; without it — urban terrain, UTC, no class estimated from cloud cover</translation>
    </message>
    <message>
        <source>Погода</source>
        <translation>Weather</translation>
    </message>
    <message>
        <source>не указан файл погоды (FILE)</source>
        <translation>no weather file given (FILE)</translation>
    </message>
    <message>
        <source>Формат файла погоды: isc — метеофайл ISC (ASCII), csv — наблюдения по часам в CSV, isd — файл NOAA ISD; по умолчанию узнаётся по первым строкам файла</source>
        <translation>Weather file format: isc — an ISC meteorological file (ASCII), csv — hourly observations in CSV, isd — a NOAA ISD file; by default recognised from the file&apos;s first lines</translation>
    </message>
    <message>
        <source>ФОРМАТ</source>
        <translation>FORMAT</translation>
    </message>
    <message>
        <source>нужно isc, csv или isd, а не «%1»</source>
        <translation>isc, csv or isd is needed, not &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Наихудшие условия погоды: класс стабильности и скорость ветра с наибольшей концентрацией.

Для каждого класса стабильности и каждой скорости ветра — наибольшая концентрация, как у max; затем наихудшая из них и её оценки для других времён осреднения по множителям скрининговых методик EPA к часовому значению: 3 часа — 0,9, 8 часов — 0,7, 24 часа — 0,4, год — 0,08. Скорости ветра по умолчанию (на высоте --wind-height): 1, 1,5, 2, 2,5, 3, 3,5, 4, 4,5, 5, 8, 10, 15 и 20 м/с, из них у класса A — от 1 до 3, B — до 5, C — до 10, D — все, E — до 5, F — до 4 м/с.</source>
        <translation>The worst-case weather: the stability class and wind speed with the greatest concentration.

For each stability class and each wind speed — the greatest concentration, as by max; then the worst of them and its estimates for other averaging periods by the EPA screening factors applied to the 1-hour value: 3 hours — 0.9, 8 hours — 0.7, 24 hours — 0.4, annual — 0.08. The default wind speeds (at the height --wind-height): 1, 1.5, 2, 2.5, 3, 3.5, 4, 4.5, 5, 8, 10, 15 and 20 m/s, of which class A takes 1 to 3, B up to 5, C up to 10, D all, E up to 5, F up to 4 m/s.</translation>
    </message>
    <message>
        <source>Скорости ветра, м/с, через пробел: для каждого класса вместо скоростей по умолчанию</source>
        <translation>Wind speeds, m/s, separated by spaces: for each class instead of the default speeds</translation>
    </message>
    <message>
        <source>Предельное значение концентрации, мкг/м3: участки оси (с точностью до метра) при наихудших условиях, где концентрация не ниже него</source>
        <translation>Concentration limit, µg/m³: the stretches of the axis (to the metre) in the worst case where the concentration is at or above it</translation>
    </message>
    <message>
        <source>Нарисовать в ФАЙЛ .svg или .png кривые всех классов, каждую при её наихудшей скорости ветра, с отмеченными наихудшими условиями</source>
        <translation>Draw into FILE .svg or .png the curves of all classes, each at its worst wind speed, with the worst case marked</translation>
    </message>
    <message>
        <source>Записать отчёт в ФАЙЛ .pdf: исходные данные, таблица наихудших условий, наихудший случай и его оценки для других времён осреднения, кривые и методы расчёта</source>
        <translation>Write a report to FILE .pdf: the inputs, the table of worst cases, the worst case and its estimates for other averaging periods, the curves and the methods</translation>
    </message>
    <message>
        <source>Классы стабильности через пробел (по умолчанию A B C D E F)</source>
        <translation>Stability classes separated by spaces (default A B C D E F)</translation>
    </message>
    <message>
        <source>ни в одном случае максимум не найден: модель даёт ошибку на всех расстояниях</source>
        <translation>no maximum found in any case: the model fails at every distance</translation>
    </message>
    <message>
        <source>в %1 из %2 случаев максимум не найден; их причина — в их строках (error)</source>
        <translation>no maximum found in %1 of %2 cases; the reason is in their rows (error)</translation>
    </message>
    <message>
        <source>в %1 из %2 случаев модель даёт ошибку на части расстояний; максимум найден среди остальных</source>
        <translation>in %1 of %2 cases the model fails at some distances; the maximum was found among the rest</translation>
    </message>
    <message>
        <source>нужно K/N, целые 1 ≤ K ≤ N, например 3/8, а не «%1»</source>
        <translation>K/N is needed, whole numbers 1 ≤ K ≤ N, for example 3/8, not &quot;%1&quot;</translation>
    </message>
    <message>
        <source>не удалось создать папку «%1»</source>
        <translation>could not create the folder &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Расчёт площадки: несколько источников, сеть приёмников и погода по часам.

Для каждого часа погоды, кроме штилей и пропусков, — концентрация от всех источников файла площадки SITE в каждом приёмнике; затем для каждого периода осреднения наибольшие значения (--ranks) с датой и часом конца блока, процентили и число превышений предела, для period — среднее. Блоки 3, 8 и 24 часов — часы каждых суток по часам (1–3, 4–6, ...); среднее блока — сумма его часов, делённая на большее из числа часов без штилей и пропусков и 75 % часов блока, как в правилах EPA для штилей. Считается на всех ядрах процессора.</source>
        <translation>A site run: several sources, a receptor network and hourly weather.

For each hour of the weather but calms and missing hours — the concentration from all sources of the site file SITE at each receptor; then for each averaging period the ranked highest values (--ranks) with the date and hour their block ends, the percentiles and the number of exceedances of the limit, for period the average. Blocks of 3, 8 and 24 hours are each day&apos;s clock hours (1–3, 4–6, ...); a block&apos;s average is the sum of its hours divided by the larger of the number of hours without calms and missing data and 75 % of the block&apos;s hours, as in EPA&apos;s calms policy. Computed on all processor cores.</translation>
    </message>
    <message>
        <source>Концентрации изолиний на карте, мкг/м3, через пробел</source>
        <translation>Concentrations of the map&apos;s contour lines, µg/m³, separated by spaces</translation>
    </message>
    <message>
        <source>Нарисовать карту --statistic на сетке площадки в ФАЙЛ .svg или .png: источники с их названиями, наибольшее значение, изолинии на уровнях --levels и предела --limit</source>
        <translation>Draw the map of --statistic on the site&apos;s grid into FILE .svg or .png: the sources with their names, the highest value, contour lines at the --levels and the --limit</translation>
    </message>
    <message>
        <source>Записать отчёт в ФАЙЛ .pdf: площадка, источники и приёмники, погода и роза ветров, наибольшие значения с местом и временем, превышения, карты, вклады источников и методы расчёта</source>
        <translation>Write a report to FILE .pdf: the site, the sources and receptors, the weather and its wind rose, the highest values with their place and time, the exceedances, the maps, the source contributions and the methods</translation>
    </message>
    <message>
        <source>Файл площадки (TOML)</source>
        <translation>Site file (TOML)</translation>
    </message>
    <message>
        <source>Файл погоды по часам: ISC, CSV или NOAA ISD</source>
        <translation>Hourly weather file: ISC, CSV or NOAA ISD</translation>
    </message>
    <message>
        <source>Периоды осреднения через пробел: 1-hour, 3-hour, 8-hour, 24-hour (и другие делители суток) и period — весь срок погоды; по умолчанию 1-hour 3-hour 8-hour 24-hour period</source>
        <translation>Averaging periods separated by spaces: 1-hour, 3-hour, 8-hour, 24-hour (and the day&apos;s other divisors) and period — the whole period of the weather; default 1-hour 3-hour 8-hour 24-hour period</translation>
    </message>
    <message>
        <source>ПЕРИОД</source>
        <translation>PERIOD</translation>
    </message>
    <message>
        <source>Какие по величине значения каждого периода давать: 1 — наибольшее, 2 — второе; по умолчанию 1 2</source>
        <translation>Which ranked values of each period to give: 1 — the highest, 2 — the second highest; default 1 2</translation>
    </message>
    <message>
        <source>РАНГ</source>
        <translation>RANK</translation>
    </message>
    <message>
        <source>Процентили значений блоков каждого периода, от 90 до 100 (не включая 100), через пробел: 99 99,8</source>
        <translation>Percentiles of each period&apos;s block values, from 90 to 100 (100 excluded), separated by spaces: 99 99.8</translation>
    </message>
    <message>
        <source>Пределы концентрации, мкг/м3, через пробел: ПЕРИОД=C, например 1-hour=350 24-hour=125: число блоков с концентрацией не ниже предела</source>
        <translation>Concentration limits, µg/m³, separated by spaces: PERIOD=C, for example 1-hour=350 24-hour=125: the number of blocks with a concentration at or above the limit</translation>
    </message>
    <message>
        <source>ПЕРИОД=C</source>
        <translation>PERIOD=C</translation>
    </message>
    <message>
        <source>Рассчитать только K-ю из N равных частей приёмников (по их порядку), например 3/8: строки CSV частей, собранные по порядку под одним заголовком, — CSV всего расчёта</source>
        <translation>Compute only the K-th of N equal parts of the receptors (in their order), for example 3/8: the parts&apos; CSV rows gathered in order under one header are the CSV of the whole run</translation>
    </message>
    <message>
        <source>Число потоков (по умолчанию — по числу ядер)</source>
        <translation>Number of threads (default: the number of cores)</translation>
    </message>
    <message>
        <source>Записать в ПАПКУ каждую величину на сетке площадки файлом ESRI ASCII с её названием: 24-hour-rank1.asc</source>
        <translation>Write each statistic on the site&apos;s grid into FOLDER as an ESRI ASCII file named after it: 24-hour-rank1.asc</translation>
    </message>
    <message>
        <source>ПАПКА</source>
        <translation>FOLDER</translation>
    </message>
    <message>
        <source>Величина для карты --plot: название столбца CSV, например 24-hour-rank1</source>
        <translation>The statistic of the --plot map: the name of its CSV column, for example 24-hour-rank1</translation>
    </message>
    <message>
        <source>ИМЯ</source>
        <translation>NAME</translation>
    </message>
    <message>
        <source>Записать в ФАЙЛ CSV концентрацию каждого приёмника каждый час: date, hour, receptor, x, y, concentration</source>
        <translation>Write to the CSV FILE the concentration at each receptor each hour: date, hour, receptor, x, y, concentration</translation>
    </message>
    <message>
        <source>не указан файл площадки (SITE)</source>
        <translation>no site file given (SITE)</translation>
    </message>
    <message>
        <source>не задан файл погоды (--weather ФАЙЛ)</source>
        <translation>no weather file given (--weather FILE)</translation>
    </message>
    <message>
        <source>модель дала ошибку в %1 часах приёмников; эти часы не вошли в их значения, число — в столбце faults</source>
        <translation>the model failed in %1 receptor hours; those hours are left out of their values, their number is in the faults column</translation>
    </message>
    <message>
        <source>нужно целое число от 1 до 1024, а не «%1»</source>
        <translation>a whole number from 1 to 1024 is needed, not &quot;%1&quot;</translation>
    </message>
    <message>
        <source>часть %1 не содержит всей сетки площадки</source>
        <translation>the part %1 does not hold the site&apos;s whole grid</translation>
    </message>
    <message>
        <source>у площадки нет сетки [grid]</source>
        <translation>the site has no grid [grid]</translation>
    </message>
    <message>
        <source>площадка</source>
        <translation>site</translation>
    </message>
    <message>
        <source>у «%1» нет значений: в погоде меньше блоков, чем этот ранг</source>
        <translation>&quot;%1&quot; has no values: the weather has fewer blocks than this rank</translation>
    </message>
    <message>
        <source>--statistic: величина нужна только для карты --plot</source>
        <translation>--statistic: the statistic is needed only for the --plot map</translation>
    </message>
    <message>
        <source>--plot: не задана величина карты (--statistic, например 24-hour-rank1)</source>
        <translation>--plot: no statistic given for the map (--statistic, for example 24-hour-rank1)</translation>
    </message>
    <message>
        <source>на карте — концентрация, а «%1» — число превышений</source>
        <translation>the map shows a concentration, and &quot;%1&quot; is a number of exceedances</translation>
    </message>
    <message>
        <source>нет величины «%1»; есть %2</source>
        <translation>no statistic &quot;%1&quot;; there are %2</translation>
    </message>
    <message>
        <source>непредвиденная ошибка: %1</source>
        <translation>unexpected error: %1</translation>
    </message>
    <message>
        <source>непредвиденная ошибка</source>
        <translation>unexpected error</translation>
    </message>
</context>
<context>
    <name>csv</name>
    <message>
        <source>%1 МиБ</source>
        <translation>%1 MiB</translation>
    </message>
    <message>
        <source>%1 КиБ</source>
        <translation>%1 KiB</translation>
    </message>
    <message>
        <source>кавычка поля не закрыта</source>
        <translation>the field&apos;s quote is not closed</translation>
    </message>
    <message>
        <source>кавычка внутри поля без кавычек или знаки после закрывающей кавычки</source>
        <translation>a quote inside an unquoted field, or characters after the closing quote</translation>
    </message>
    <message>
        <source>поле длиннее %1</source>
        <translation>field longer than %1</translation>
    </message>
    <message>
        <source>неверная запись CSV: %1</source>
        <translation>invalid CSV record: %1</translation>
    </message>
</context>
<context>
    <name>formats</name>
    <message>
        <source>Концентрация нигде не достигает %1 мкг/м3</source>
        <translation>The concentration reaches %1 µg/m³ nowhere</translation>
    </message>
    <message>
        <source>Концентрация не ниже %1 мкг/м3:</source>
        <translation>Concentration at or above %1 µg/m³:</translation>
    </message>
    <message>
        <source>От x, м</source>
        <translation>From x, m</translation>
    </message>
    <message>
        <source>До x, м</source>
        <translation>To x, m</translation>
    </message>
    <message>
        <source>Наихудшие условия: класс %1, скорость ветра %2 м/с, %3 мкг/м3 на расстоянии %4 м</source>
        <translation>Worst case: class %1, wind speed %2 m/s, %3 µg/m³ at a distance of %4 m</translation>
    </message>
    <message>
        <source>Осреднение</source>
        <translation>Averaging period</translation>
    </message>
    <message>
        <source>Множитель</source>
        <translation>Factor</translation>
    </message>
    <message>
        <source>1 час</source>
        <translation>1 hour</translation>
    </message>
    <message>
        <source>3 часа</source>
        <translation>3 hours</translation>
    </message>
    <message>
        <source>8 часов</source>
        <translation>8 hours</translation>
    </message>
    <message>
        <source>24 часа</source>
        <translation>24 hours</translation>
    </message>
    <message>
        <source>год</source>
        <translation>annual</translation>
    </message>
    <message>
        <source>x, м</source>
        <translation>x, m</translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Наибольшая концентрация %1 мкг/м3 на расстоянии %2 м</source>
        <translation>Greatest concentration %1 µg/m³ at a distance of %2 m</translation>
    </message>
    <message>
        <source>Класс</source>
        <translation>Class</translation>
    </message>
    <message>
        <source>Скорость ветра, м/с</source>
        <translation>Wind speed, m/s</translation>
    </message>
    <message>
        <source>%1 полей</source>
        <translation>%1 fields</translation>
    </message>
    <message>
        <source>%1 поле</source>
        <translation>%1 field</translation>
    </message>
    <message>
        <source>%1 поля</source>
        <translation>%1 fields</translation>
    </message>
    <message>
        <source>не удалось прочитать файл: %1</source>
        <translation>could not read the file: %1</translation>
    </message>
    <message>
        <source>файл пуст: нет строки с названиями столбцов</source>
        <translation>the file is empty: no line of column names</translation>
    </message>
    <message>
        <source>неизвестный столбец %1; столбцы: %2</source>
        <translation>unknown column %1; the columns are: %2</translation>
    </message>
    <message>
        <source>столбец %1 повторяется: он уже есть в поле %2</source>
        <translation>column %1 is repeated: it is already field %2</translation>
    </message>
    <message>
        <source>нет столбца %1, и %2</source>
        <translation>no column %1, and %2</translation>
    </message>
    <message>
        <source>не удалось прочитать файл ещё раз</source>
        <translation>could not read the file again</translation>
    </message>
    <message>
        <source>в строке %1, а в заголовке %2</source>
        <translation>the line has %1, the header %2</translation>
    </message>
    <message>
        <source>x максимума, м</source>
        <translation>x of the maximum, m</translation>
    </message>
    <message>
        <source>Максимум, мкг/м3</source>
        <translation>Maximum, µg/m³</translation>
    </message>
    <message>
        <source>y, м</source>
        <translation>y, m</translation>
    </message>
    <message>
        <source>Концентрация, мкг/м3</source>
        <translation>Concentration, µg/m³</translation>
    </message>
    <message>
        <source>Концентрация не ниже %1 мкг/м3 в %2 узлах сетки, на площади %3 м2</source>
        <translation>Concentration at or above %1 µg/m³ at %2 grid nodes, over an area of %3 m²</translation>
    </message>
    <message>
        <source>не удалось записать файл «%1»: %2</source>
        <translation>could not write the file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>не удалось записать результаты в стандартный вывод</source>
        <translation>could not write the results to standard output</translation>
    </message>
    <message>
        <source>нужна строка</source>
        <translation>a string is needed</translation>
    </message>
    <message>
        <source>неизвестный ключ «%1»; ключи: %2</source>
        <translation>unknown key &quot;%1&quot;; the keys are: %2</translation>
    </message>
    <message>
        <source>мощность выброса</source>
        <translation>emission rate</translation>
    </message>
    <message>
        <source>г/с</source>
        <translation>g/s</translation>
    </message>
    <message>
        <source>высота источника выброса</source>
        <translation>stack height</translation>
    </message>
    <message>
        <source>м</source>
        <translation>m</translation>
    </message>
    <message>
        <source>диаметр источника выброса</source>
        <translation>stack diameter</translation>
    </message>
    <message>
        <source>скорость газа в устье источника</source>
        <translation>stack exit velocity</translation>
    </message>
    <message>
        <source>м/с</source>
        <translation>m/s</translation>
    </message>
    <message>
        <source>температура газов</source>
        <translation>stack gas temperature</translation>
    </message>
    <message>
        <source>°С</source>
        <translation>°C</translation>
    </message>
    <message>
        <source>средняя скорость ветра</source>
        <translation>mean wind speed</translation>
    </message>
    <message>
        <source>высота измерения скорости ветра</source>
        <translation>anemometer height</translation>
    </message>
    <message>
        <source>тип местности</source>
        <translation>terrain type</translation>
    </message>
    <message>
        <source>класс стабильности атмосферы</source>
        <translation>atmospheric stability class</translation>
    </message>
    <message>
        <source>температура окружающей среды</source>
        <translation>ambient air temperature</translation>
    </message>
    <message>
        <source>расстояние до проекции точки на ось факела</source>
        <translation>downwind distance of the receptor along the plume axis</translation>
    </message>
    <message>
        <source>расстояние по перпендикуляру до оси факела</source>
        <translation>crosswind distance of the receptor from the plume axis</translation>
    </message>
    <message>
        <source>высота точки</source>
        <translation>receptor height</translation>
    </message>
    <message>
        <source>нужно слово</source>
        <translation>a word is needed</translation>
    </message>
    <message>
        <source>нужно число</source>
        <translation>a number is needed</translation>
    </message>
    <message>
        <source>мощность выброса должна быть больше 0, а не %1</source>
        <translation>the emission rate must be greater than 0, not %1</translation>
    </message>
    <message>
        <source>класс стабильности атмосферы должен быть одной из букв A, B, C, D, E, F, а не %1</source>
        <translation>the atmospheric stability class must be one of the letters A, B, C, D, E, F, not %1</translation>
    </message>
    <message>
        <source>тип местности должен быть urban (городской) или rural (сельский), а не %1</source>
        <translation>the terrain type must be urban or rural, not %1</translation>
    </message>
    <message>
        <source>не задано значение --%1 (%2)</source>
        <translation>no value of --%1 given (%2)</translation>
    </message>
    <message>
        <source>не задано значение --%1 (%2, %3)</source>
        <translation>no value of --%1 given (%2, %3)</translation>
    </message>
    <message>
        <source>высота источника не может быть меньше 0, а не %1</source>
        <translation>the stack height cannot be less than 0, not %1</translation>
    </message>
    <message>
        <source>диаметр источника не может быть меньше 0, а не %1</source>
        <translation>the stack diameter cannot be less than 0, not %1</translation>
    </message>
    <message>
        <source>скорость газа в устье не может быть меньше 0, а не %1</source>
        <translation>the stack exit velocity cannot be less than 0, not %1</translation>
    </message>
    <message>
        <source>температура газов должна быть выше -273 °С, а не %1</source>
        <translation>the stack gas temperature must be above -273 °C, not %1</translation>
    </message>
    <message>
        <source>высота измерения скорости ветра должна быть больше 0, а не %1</source>
        <translation>the anemometer height must be greater than 0, not %1</translation>
    </message>
    <message>
        <source>высота приёмников не может быть меньше 0, а не %1</source>
        <translation>the receptor height cannot be less than 0, not %1</translation>
    </message>
    <message>
        <source>широта должна быть от -90 до 90, а не %1</source>
        <translation>the latitude must be from -90 to 90, not %1</translation>
    </message>
    <message>
        <source>долгота должна быть от -180 до 180, а не %1</source>
        <translation>the longitude must be from -180 to 180, not %1</translation>
    </message>
    <message>
        <source>часовой пояс должен быть от -12 до 14 ч, а не %1</source>
        <translation>the time zone must be from -12 to 14 h, not %1</translation>
    </message>
    <message>
        <source>число направлений должно быть целым, от 1 до 100000000, а не %1</source>
        <translation>the number of directions must be a whole number from 1 to 100000000, not %1</translation>
    </message>
    <message>
        <source>расстояние должно быть больше 0, а не %1</source>
        <translation>the distance must be greater than 0, not %1</translation>
    </message>
    <message>
        <source>имя источника не может быть пустым</source>
        <translation>the source name cannot be empty</translation>
    </message>
    <message>
        <source>имя приёмника не может быть пустым</source>
        <translation>the receptor name cannot be empty</translation>
    </message>
    <message>
        <source>источник «%1» уже есть (%2)</source>
        <translation>source &quot;%1&quot; is already given (%2)</translation>
    </message>
    <message>
        <source>сетка: в сетке больше %1 узлов</source>
        <translation>grid: more than %1 nodes in the grid</translation>
    </message>
    <message>
        <source>больше %1 приёмников</source>
        <translation>more than %1 receptors</translation>
    </message>
    <message>
        <source>неизвестный ключ %1; ключи: %2</source>
        <translation>unknown key %1; the keys are: %2</translation>
    </message>
    <message>
        <source>нет ключа %1 (%2)</source>
        <translation>no key %1 (%2)</translation>
    </message>
    <message>
        <source>%1: нужен массив таблиц [[%1]]</source>
        <translation>%1: an array of tables [[%1]] is needed</translation>
    </message>
    <message>
        <source>%1: нужна таблица [%1]</source>
        <translation>%1: a table [%1] is needed</translation>
    </message>
    <message>
        <source>имя источника</source>
        <translation>source name</translation>
    </message>
    <message>
        <source>координата x источника, м</source>
        <translation>source x coordinate, m</translation>
    </message>
    <message>
        <source>координата y источника, м</source>
        <translation>source y coordinate, m</translation>
    </message>
    <message>
        <source>мощность выброса, г/с</source>
        <translation>emission rate, g/s</translation>
    </message>
    <message>
        <source>высота источника выброса, м</source>
        <translation>stack height, m</translation>
    </message>
    <message>
        <source>диаметр источника выброса, м</source>
        <translation>stack diameter, m</translation>
    </message>
    <message>
        <source>скорость газа в устье источника, м/с</source>
        <translation>stack exit velocity, m/s</translation>
    </message>
    <message>
        <source>температура газов, °С</source>
        <translation>stack gas temperature, °C</translation>
    </message>
    <message>
        <source>начало сетки по x, м</source>
        <translation>grid start along x, m</translation>
    </message>
    <message>
        <source>конец сетки по x, м</source>
        <translation>grid end along x, m</translation>
    </message>
    <message>
        <source>шаг сетки по x, м</source>
        <translation>grid step along x, m</translation>
    </message>
    <message>
        <source>начало сетки по y, м</source>
        <translation>grid start along y, m</translation>
    </message>
    <message>
        <source>конец сетки по y, м</source>
        <translation>grid end along y, m</translation>
    </message>
    <message>
        <source>шаг сетки по y, м</source>
        <translation>grid step along y, m</translation>
    </message>
    <message>
        <source>координата x центра, м</source>
        <translation>centre x coordinate, m</translation>
    </message>
    <message>
        <source>координата y центра, м</source>
        <translation>centre y coordinate, m</translation>
    </message>
    <message>
        <source>число направлений</source>
        <translation>number of directions</translation>
    </message>
    <message>
        <source>расстояния от центра, м</source>
        <translation>distances from the centre, m</translation>
    </message>
    <message>
        <source>нужен непустой список чисел</source>
        <translation>a non-empty list of numbers is needed</translation>
    </message>
    <message>
        <source>имя приёмника</source>
        <translation>receptor name</translation>
    </message>
    <message>
        <source>координата x приёмника, м</source>
        <translation>receptor x coordinate, m</translation>
    </message>
    <message>
        <source>координата y приёмника, м</source>
        <translation>receptor y coordinate, m</translation>
    </message>
    <message>
        <source>строка %1</source>
        <translation>line %1</translation>
    </message>
    <message>
        <source>нет ни одного источника: нужна таблица [[source]]</source>
        <translation>no source at all: a table [[source]] is needed</translation>
    </message>
    <message>
        <source>нет ни одного приёмника: нужна таблица [grid], [polar] или [[receptor]]</source>
        <translation>no receptor at all: a table [grid], [polar] or [[receptor]] is needed</translation>
    </message>
    <message>
        <source>Погода: %1 ч, из них штиль %2 ч, без данных %3 ч</source>
        <translation>Weather: %1 h, of which calm %2 h, missing %3 h</translation>
    </message>
    <message>
        <source>, с %1 по %2</source>
        <translation>, from %1 to %2</translation>
    </message>
    <message>
        <source>Приёмник</source>
        <translation>Receptor</translation>
    </message>
    <message>
        <source>Наибольшие значения (концентрации в мкг/м3)</source>
        <translation>Greatest values (concentrations in µg/m³)</translation>
    </message>
    <message>
        <source>Показатель</source>
        <translation>Statistic</translation>
    </message>
    <message>
        <source>Значение</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Наибольшие значения, %1</source>
        <translation>Greatest values, %1</translation>
    </message>
    <message>
        <source>Конец</source>
        <translation>End</translation>
    </message>
    <message>
        <source>Вклады источников в наибольшие значения, мкг/м3</source>
        <translation>Source contributions to the greatest values, µg/m³</translation>
    </message>
    <message>
        <source>Источник</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>Приёмники (концентрации в мкг/м3)</source>
        <translation>Receptors (concentrations in µg/m³)</translation>
    </message>
    <message>
        <source>Ошибок</source>
        <translation>Errors</translation>
    </message>
    <message>
        <source>1-hour, 2-hour, 3-hour, 4-hour, 6-hour, 8-hour, 12-hour, 24-hour или period</source>
        <translation>1-hour, 2-hour, 3-hour, 4-hour, 6-hour, 8-hour, 12-hour, 24-hour or period</translation>
    </message>
    <message>
        <source>нужно %1, а не «%2»</source>
        <translation>%1 is needed, not &quot;%2&quot;</translation>
    </message>
    <message>
        <source>период «%1» указан дважды</source>
        <translation>the period &quot;%1&quot; is given twice</translation>
    </message>
    <message>
        <source>ранг — целое число от 1 до 1000000, а не «%1»</source>
        <translation>the rank is a whole number from 1 to 1000000, not &quot;%1&quot;</translation>
    </message>
    <message>
        <source>ранг %1 указан дважды</source>
        <translation>the rank %1 is given twice</translation>
    </message>
    <message>
        <source>нет значения</source>
        <translation>no value</translation>
    </message>
    <message>
        <source>процентиль должен быть от 90 до 100 (не включая 100), а не %1</source>
        <translation>the percentile must be from 90 to 100 (100 excluded), not %1</translation>
    </message>
    <message>
        <source>процентиль %1 указан дважды</source>
        <translation>the percentile %1 is given twice</translation>
    </message>
    <message>
        <source>нужно ПЕРИОД=КОНЦЕНТРАЦИЯ, например 24-hour=125, а не «%1»</source>
        <translation>PERIOD=CONCENTRATION is needed, for example 24-hour=125, not &quot;%1&quot;</translation>
    </message>
    <message>
        <source>нужен период %1, а не «%2»</source>
        <translation>a period %1 is needed, not &quot;%2&quot;</translation>
    </message>
    <message>
        <source>период «%1» не рассчитывается (его нет в %2)</source>
        <translation>the period &quot;%1&quot; is not computed (it is not in %2)</translation>
    </message>
    <message>
        <source>предел периода «%1» указан дважды</source>
        <translation>the limit of the period &quot;%1&quot; is given twice</translation>
    </message>
    <message>
        <source>предел должен быть больше 0, а не %1</source>
        <translation>the limit must be greater than 0, not %1</translation>
    </message>
    <message>
        <source>нужно конечное число</source>
        <translation>a finite number is needed</translation>
    </message>
    <message>
        <source>нужно число или строка с числом</source>
        <translation>a number or a string holding a number is needed</translation>
    </message>
    <message>
        <source>Дата</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Час</source>
        <translation>Hour</translation>
    </message>
    <message>
        <source>Направление ветра, °</source>
        <translation>Wind direction, °</translation>
    </message>
    <message>
        <source>Температура воздуха, °С</source>
        <translation>Air temperature, °C</translation>
    </message>
    <message>
        <source>Слой перемешивания, м</source>
        <translation>Mixing height, m</translation>
    </message>
    <message>
        <source>Высота солнца, °</source>
        <translation>Solar elevation, °</translation>
    </message>
    <message>
        <source>Состояние</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>штиль</source>
        <translation>calm</translation>
    </message>
    <message>
        <source>нет данных</source>
        <translation>missing</translation>
    </message>
    <message>
        <source>Часов: %1, из них штиль %2, без данных %3</source>
        <translation>Hours: %1, of which calm %2, missing %3</translation>
    </message>
    <message>
        <source>
Часов по классам:</source>
        <translation>
Hours by stability class:</translation>
    </message>
    <message>
        <source>%1 ГБ</source>
        <translation>%1 GB</translation>
    </message>
    <message>
        <source>меньше приёмников</source>
        <translation>fewer receptors</translation>
    </message>
    <message>
        <source> (или считайте их частями: %1)</source>
        <translation> (or compute them in parts: %1)</translation>
    </message>
    <message>
        <source>процентили выше или меньше периодов осреднения (процентиль P хранит в каждом приёмнике (100 − P) % блоков каждого периода)</source>
        <translation>higher percentiles or fewer averaging periods (percentile P keeps (100 − P) % of each period&apos;s blocks at each receptor)</translation>
    </message>
    <message>
        <source>погоду за более короткий срок</source>
        <translation>weather over a shorter period</translation>
    </message>
    <message>
        <source>ранги меньше (каждый приёмник хранит столько значений каждого периода, каков наибольший ранг)</source>
        <translation>lower ranks (each receptor keeps as many values of each period as the highest rank)</translation>
    </message>
    <message>
        <source> или </source>
        <translation> or </translation>
    </message>
    <message>
        <source>расчёту площадки нужно около %1 памяти, а у компьютера её %2: возьмите %3</source>
        <translation>the site run needs about %1 of memory, and the computer has %2: take %3</translation>
    </message>
    <message>
        <source>№</source>
        <translation>#</translation>
    </message>
</context>
<context>
    <name>messages</name>
    <message>
        <source>«%1»</source>
        <translation>&quot;%1&quot;</translation>
    </message>
    <message>
        <source>нет такого файла или папки</source>
        <translation>no such file or folder</translation>
    </message>
    <message>
        <source>нет прав доступа</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>это папка, а не файл</source>
        <translation>this is a folder, not a file</translation>
    </message>
    <message>
        <source>на диске нет места</source>
        <translation>no space left on the disk</translation>
    </message>
</context>
<context>
    <name>screening</name>
    <message>
        <source>между началом и концом диапазона нет ни одного целого метра</source>
        <translation>there is no whole metre between the start and the end of the range</translation>
    </message>
    <message>
        <source>модель даёт ошибку на всех расстояниях: %1</source>
        <translation>the model fails at every distance: %1</translation>
    </message>
    <message>
        <source>модель даёт ошибку на всех расстояниях</source>
        <translation>the model fails at every distance</translation>
    </message>
    <message>
        <source>шаг по %1 должен быть больше 0</source>
        <translation>the %1 step must be greater than 0</translation>
    </message>
    <message>
        <source>начало по %1 больше конца</source>
        <translation>the %1 start is greater than the end</translation>
    </message>
    <message>
        <source>по %1 больше %2 узлов</source>
        <translation>more than %2 nodes along %1</translation>
    </message>
    <message>
        <source>в сетке больше %1 узлов</source>
        <translation>more than %1 nodes in the grid</translation>
    </message>
</context>
<context>
    <name>weather</name>
    <message>
        <source>неизвестный столбец %1; столбцы: %2</source>
        <translation>unknown column %1; the columns are: %2</translation>
    </message>
    <message>
        <source>столбец %1 повторяется: он уже есть в поле %2</source>
        <translation>column %1 is repeated: it is already field %2</translation>
    </message>
    <message>
        <source>нет столбца %1</source>
        <translation>no column %1</translation>
    </message>
    <message>
        <source>либо столбец «class», либо столбцы «cloud-cover» и «ceiling», но не оба сразу</source>
        <translation>either the column &quot;class&quot; or the columns &quot;cloud-cover&quot; and &quot;ceiling&quot;, not both</translation>
    </message>
    <message>
        <source>нужен столбец «class» или столбцы «cloud-cover» и «ceiling», чтобы оценить класс</source>
        <translation>the column &quot;class&quot; is needed, or the columns &quot;cloud-cover&quot; and &quot;ceiling&quot; to estimate the class</translation>
    </message>
    <message>
        <source>не число: %1</source>
        <translation>not a number: %1</translation>
    </message>
    <message>
        <source>не дата вида ГГГГ-ММ-ДД: %1</source>
        <translation>not a date of the form YYYY-MM-DD: %1</translation>
    </message>
    <message>
        <source>час — целое число от 1 до 24, а не %1</source>
        <translation>the hour is a whole number from 1 to 24, not %1</translation>
    </message>
    <message>
        <source>файл пуст: нет строки с названиями столбцов</source>
        <translation>the file is empty: no line of column names</translation>
    </message>
    <message>
        <source>в строке полей: %1, а в заголовке %2</source>
        <translation>the line has %1 fields, the header %2</translation>
    </message>
    <message>
        <source>класс устойчивости — буква от A до G, а не %1</source>
        <translation>the stability class is a letter from A to G, not %1</translation>
    </message>
    <message>
        <source>чтобы оценить класс устойчивости, нужны широта и долгота площадки</source>
        <translation>the site&apos;s latitude and longitude are needed to estimate the stability class</translation>
    </message>
    <message>
        <source>этот час уже был</source>
        <translation>this hour was already given</translation>
    </message>
    <message>
        <source>час раньше предыдущего: часы должны идти по порядку</source>
        <translation>the hour is before the previous one: the hours must be in order</translation>
    </message>
    <message>
        <source>пропуск больше года после предыдущего часа</source>
        <translation>a gap of more than a year after the previous hour</translation>
    </message>
    <message>
        <source>в столбцах %1–%2 не число: «%3»</source>
        <translation>columns %1–%2 hold no number: &quot;%3&quot;</translation>
    </message>
    <message>
        <source>в столбцах %1–%2 нет значения даты или часа</source>
        <translation>columns %1–%2 hold no date or hour value</translation>
    </message>
    <message>
        <source>в заголовке файла ISC ожидаются целые числа: номера станций и годы</source>
        <translation>the ISC file header should hold whole numbers: station numbers and years</translation>
    </message>
    <message>
        <source>заголовок файла ISC: ожидаются 4 числа (станция, год, аэрологическая станция, год), а их %1</source>
        <translation>ISC file header: 4 numbers expected (station, year, upper-air station, year), found %1</translation>
    </message>
    <message>
        <source>нет такой даты: %1</source>
        <translation>no such date: %1</translation>
    </message>
    <message>
        <source>час должен быть от 1 до 24, а не %1</source>
        <translation>the hour must be from 1 to 24, not %1</translation>
    </message>
    <message>
        <source>файл пуст: нет заголовка файла ISC</source>
        <translation>the file is empty: no ISC file header</translation>
    </message>
    <message>
        <source>в позициях %1–%2 ожидаются цифры: «%3»</source>
        <translation>digits expected in positions %1–%2: &quot;%3&quot;</translation>
    </message>
    <message>
        <source>запись ISD короче обязательной части: %1 знаков из %2</source>
        <translation>the ISD record is shorter than its mandatory part: %1 characters of %2</translation>
    </message>
    <message>
        <source>нет такой даты и времени: «%1»</source>
        <translation>no such date and time: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>отчёт раньше предыдущего: отчёты должны идти по времени</source>
        <translation>the report is before the previous one: the reports must be in time order</translation>
    </message>
    <message>
        <source>не удалось прочитать файл: %1</source>
        <translation>could not read the file: %1</translation>
    </message>
    <message>
        <source>формат погоды не распознан: ожидается файл ISC, CSV или ISD (--weather-format isc|csv|isd)</source>
        <translation>weather format not recognised: an ISC, CSV or ISD file is expected (--weather-format isc|csv|isd)</translation>
    </message>
</context>
</TS>
