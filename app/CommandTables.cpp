// The menus, tool bar and pop-up menus of the main window, as data.

#include "CommandMap.h"

namespace velmor {
namespace {

using F = TMainForm;
using K = MenuItemSpec;

constexpr MenuItemSpec fileItems[] = {
    {"FileNewItem", "С&оздать", "Ctrl+N", -1, "Создать новый документ", &F::FileNew},
    {"FileNewBuf", "Создать новый из буфера", "Ctrl+Alt+N", -1,
     "Создать новый документ и вставить в него содержимое буфера обмена", &F::FileNewBufClick},
    {"N21", "-"},
    {"FileOpenItem", "&Открыть...", "Ctrl+O", -1, "Открыть текстовый файл", &F::FileOpen},
    {"FileSaveItem", "&Сохранить", "Ctrl+S", -1, "Сохранить текущий файл", &F::FileSave},
    {"FileSaveAsItem", "Сохранить &Как...", nullptr, -1, "Сохранить текущий файл под другим именем",
     &F::FileSaveAs},
    {"FileDirectSave", "Сохранить напрямую", nullptr, -1, nullptr, &F::FileDirectSaveClick},
    {"FileRefresh", "Обновить", nullptr, -1, nullptr, &F::FileRefreshClick},
    {"N1", "-"},
    {"FilePrintItem", "&Печать", nullptr, -1, "Распечатать документ", &F::FilePrint},
    {"FilePrintSetupItem", "&Настройка печати...", nullptr, -1, "Настроить принтер",
     &F::FilePrintSetup},
    {"N4", "-"},
    {"FileExitItem", "&Выход", nullptr, -1, "Выйти", &F::FileExit},
};

constexpr MenuItemSpec editItems[] = {
    {"EditUndoItem", "&Отмена", "Ctrl+Z", -1, "Отменить последнее действие", &F::EditUndo},
    {"N16", "Повторить", nullptr, -1, nullptr, &F::EditRedo},
    {"N2", "-"},
    {"EditCutItem", "&Вырезать", "Ctrl+X", -1, "Вырезать выделенный текст в буфер обмена",
     &F::EditCut},
    {"EditCopyItem", "&Копировать", "Ctrl+C", -1, "Скопировать выделенный текст в буфер обмена",
     &F::EditCopy},
    {"EditPasteItem", "В&ставить", "Ctrl+V", -1, "Вставить содержимое буфера обмена",
     &F::EditPaste},
    {"N15", "-"},
    {"EditSA", "Выделить все", "Ctrl+A", -1, nullptr, &F::EditSAClick},
    {"EditDelString", "Удалить всю строку", nullptr, -1, nullptr, &F::EditDelStringClick},
};

constexpr MenuItemSpec formatItems[] = {
    {"N5", "&Выравнивание", nullptr, -1, nullptr, nullptr, nullptr, K::SubMenu},
    {"Left1", "По &левому краю", nullptr, -1, nullptr, &F::AlignSel, "N5", K::Check},
    {"Right1", "По &правому краю", nullptr, -1, nullptr, &F::AlignSel, "N5", K::Check},
    {"Center1", "По &центру", nullptr, -1, nullptr, &F::AlignSel, "N5", K::Check},
    {"Reg", "Регистр", nullptr, -1, nullptr, nullptr, nullptr, K::SubMenu},
    {"RegUP", "В верхний регистр", nullptr, -1, nullptr, &F::RegUPClick, "Reg"},
    {"RegDOWN", "В нижний регистр", nullptr, -1, nullptr, &F::RegDOWNClick, "Reg"},
    {"WorldWrap1", "Перенос по словам", "Ctrl+W", -1, nullptr, &F::WorldWrap1Click, nullptr,
     K::Check},
    {"N6", "&Шрифт...", nullptr, -1, "N100", &F::N6Click},
    {"N25", "-"},
    {"Mirroring", "Зеркально отразить", nullptr, -1, nullptr, &F::MirroringClick},
    {"N12", "-"},
    {"MUnderL", "Подчеркнуть", nullptr, 10, "Подчеркнуть выделенную строку", &F::MUnderLClick},
    {"Mbold", "Выделить", nullptr, 8, "Выделить жирным шрифтом выделенную строку", &F::MboldClick},
    {"MStrOut", "Перечеркнуть", nullptr, 17, "Перечеркнуть выделенную строку", &F::MStrOutClick},
    {"MItalic", "Курсив", nullptr, 9, "Выделить курсивом выделенную строку", &F::MItalicClick},
    {"MClearStyle", "Очистить стиль", nullptr, -1, nullptr, &F::MClearStyleClick},
};

constexpr MenuItemSpec textItems[] = {
    {"RusEng1", "Rus -- Eng ", "Ctrl+F1", 15,
     "|Перевод текста набранного в русской раскладке в английскую раскладку ( йцукен -- qwerty )",
     &F::RusEng1Click},
    {"EngRus1", "Eng -- Rus", "Ctrl+F2", 15,
     "|Перевод текста набранного в английской раскладке в русскую раскладку ( qwerty -- йцукен )",
     &F::EngRus1Click},
    {"ERreverse", "Реверс", nullptr, -1, nullptr, &F::ERreverseClick},
    {"N23", "-"},
    {"erLAT", "Русский текст в латиницу", nullptr, -1,
     "|Преобразовать текст в латиницу (Вася -- Vas^). Подробнее -- readme.txt", &F::erLATClick},
    {"erRLAT", "Латиницу в русский текст", nullptr, -1,
     "|Преобразовать латиницу в текст   (Vas^ -- Вася). Подробнее -- readme.txt", &F::erRLATClick},
    {"mCoding", "Кодировка", nullptr, -1, nullptr, nullptr, nullptr, K::SubMenu},
    {"AnsiASCII", "Ansi в ASCII", nullptr, -1, nullptr, &F::AnsiASCIIClick, "mCoding"},
    {"ASCIIANSI1", "ASCII в ANSI", nullptr, -1, nullptr, &F::ASCIIANSI1Click, "mCoding"},
    {"N24", "Шифрование", nullptr, -1, nullptr, nullptr, nullptr, K::SubMenu},
    {"CryptoS", "Шифровка по Tavel", nullptr, -1, "Зашифровать файл по системе Tavelon",
     &F::CryptoSClick, "N24"},
    {"DeCryptoS", "Расшифровка Tavel", nullptr, -1,
     "Расшифровать файл  зашифрованный по системе Tavelon", &F::DeCryptoSClick, "N24"},
    {"N11", "-"},
    {"InsTime", "Вставить время", "Ctrl+T", -1, "Вставить текущее системное время",
     &F::InsTimeClick},
    {"InsDate", "Вставить дату", "Ctrl+D", -1, "Вставить текущую системную дату", &F::InsDateClick},
    {"MAVD", "АВД", nullptr, -1,
     "Если отмечено автоматически вставляет врем.дату при создании нового документа", &F::MAVDClick,
     nullptr, K::Check},
    {"N13", "Вставить заготовку", nullptr, -1, nullptr, nullptr},
    {"N14", "-"},
    {"IncFSize", "Увеличить шрифт", nullptr, -1, "Увеличить размер шрифта выделенного текста.",
     &F::IncFSizeClick},
    {"DecFSize", "Уменьшить шрифт", nullptr, -1, "Уменьшить размер шрифта выделенного текста.",
     &F::DecFSizeClick},
    {"Spaces", "Откорректировать текст", nullptr, -1,
     "|Удаляет повторяющиеся пробелы,запятые и точки в выделенном фрагменте текста",
     &F::SpacesClick},
};

constexpr MenuItemSpec helpItems[] = {
    {"N9", "О п&рограмме", nullptr, -1, nullptr, &F::N9Click},
    {"Options", "Настройки", nullptr, -1, nullptr, &F::OptionsClick},
};

constexpr MenuSpec mainMenus[] = {
    {"FileMenu", "&Файл", fileItems},       {"EditMenu", "&Правка", editItems},
    {"N3", "Ф&орматирование", formatItems}, {"N10", "&Текст", textItems},
    {"N7", "&Найти...", {}, &F::N7Click},   {"N8", "&?", helpItems},
};

constexpr MenuItemSpec editorPopupItems[] = {
    {"N20", "Отмена", nullptr, -1, nullptr, &F::EditUndo},
    {"N17", "Вырезать", nullptr, -1, nullptr, &F::EditCut},
    {"N19", "Копировать", nullptr, -1, nullptr, &F::EditCopy},
    {"N18", "Вставить", nullptr, -1, nullptr, &F::EditPaste},
    {"N22", "Выделить все", nullptr, -1, nullptr, &F::EditSAClick},
};

constexpr MenuItemSpec alignPopupItems[] = {
    {"ML1", "По левому краю", nullptr, 11, nullptr, &F::ML1Click, nullptr, K::Radio},
    {"MC1", "По центру", nullptr, 12, nullptr, &F::MC1Click, nullptr, K::Radio},
    {"MR1", "По правому краю", nullptr, 13, nullptr, &F::MR1Click, nullptr, K::Radio},
};

constexpr MenuItemSpec fontPopupItems[] = {
    {"MFS1", "Times New Roman", nullptr, -1, nullptr, &F::MFS1Click},
    {"MFS2", "Verdana", nullptr, -1, nullptr, &F::MFS2Click},
    {"MFS3", "Courier New", nullptr, -1, nullptr, &F::MFS3Click},
};

constexpr MenuSpec popupMenus[] = {
    {"PMREedit", "", editorPopupItems},
    {"PMTBAlign", "", alignPopupItems},
    {"PMTBFont", "", fontPopupItems},
};

using B = ToolButtonSpec;

constexpr ToolButtonSpec toolBar1Buttons[] = {
    {"ToolButton1", B::Button, 0, "Создать|Создать новый документ", &F::FileNew},
    {"ToolButton2", B::Button, 1, "Открыть", &F::FileOpen},
    {"ToolButton3", B::Button, 2, "Сохранить", &F::FileSave},
    {"ToolButton4", B::Button, 3, "Печать", &F::FilePrint},
    {"SEP1", B::Separator},
    {"ToolButton5", B::Button, 4, "Отмена", &F::EditUndo},
    {"ToolButton6", B::Button, 5, "Вырезать", &F::EditCut},
    {"ToolButton7", B::Button, 6, "Копировать", &F::EditCopy},
    {"ToolButton8", B::Button, 7, nullptr, &F::EditPaste},
    {"SEP2", B::Separator},
    {"ToolButton9", B::DropDown, 11, "Выравнивание", &F::ToolButton9Click, "PMTBAlign"},
    {"TBFont", B::DropDown, 16, nullptr, &F::N6Click, "PMTBFont"},
    {"SEP3", B::Separator},
    {"tbITAL", B::Button, 9, nullptr, &F::MItalicClick},
    {"tbBOLD", B::Button, 8, nullptr, &F::MboldClick},
    {"tbUND", B::Button, 10, nullptr, &F::MUnderLClick},
    {"tbStrOut", B::Button, 17, nullptr, &F::MStrOutClick},
    {"SEP4", B::Separator},
    {"tbLAYOUT", B::Button, 18, "Переключить раскладку клавиатуоы", &F::tbLAYOUTClick},
};

} // namespace

std::span<const MenuSpec> mainMenuTable()
{
    return mainMenus;
}
std::span<const MenuSpec> popupMenuTable()
{
    return popupMenus;
}
std::span<const ToolButtonSpec> toolBar1Table()
{
    return toolBar1Buttons;
}

} // namespace velmor
