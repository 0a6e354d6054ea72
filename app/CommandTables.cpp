// The menus, tool bar and pop-up menus of the main window, as data.

#include "CommandMap.h"

namespace velmor {
namespace {

using F = MainWindow;
using K = MenuItemSpec;

// Rows fill MenuItemSpec by position: name, caption, shortcut, image, hint, handler, parent, kind.
// Fields left out at the end keep their defaults, but a row that sets a late field must write out
// the ones before it, as fileRecent does to reach its kind. That row has no children in the
// tables, so its sub-menu is built empty. Separators carry names too, because they are filed by
// name like any other item. The order of the rows is the order in the menu.
constexpr MenuItemSpec fileItems[] = {
    {"fileNew", "С&оздать", "Ctrl+N", -1, "Создать новый документ", &F::newDocument},
    {"fileNewFromClipboard", "Создать новый из буфера", "Ctrl+Alt+N", -1,
     "Создать новый документ и вставить в него содержимое буфера обмена",
     &F::newDocumentFromClipboard},
    {"fileSeparator1", "-"},
    {"fileOpen", "&Открыть...", "Ctrl+O", -1, "Открыть текстовый файл", &F::open},
    {"fileRecent", "Последние &файлы", nullptr, -1, nullptr, nullptr, nullptr, K::SubMenu},
    {"fileSave", "&Сохранить", "Ctrl+S", -1, "Сохранить текущий файл", &F::save},
    {"fileSaveAs", "Сохранить &Как...", "Ctrl+Shift+S", -1,
     "Сохранить текущий файл под другим именем", &F::saveAs},
    {"fileSavePlainText", "Сохранить напрямую", nullptr, -1, nullptr, &F::savePlainText},
    {"fileRefresh", "Обновить", nullptr, -1, nullptr, &F::refresh},
    {"fileSeparator2", "-"},
    {"filePrint", "&Печать", "Ctrl+P", -1, "Распечатать документ", &F::print},
    {"filePrintSetup", "&Настройка печати...", nullptr, -1, "Настроить принтер", &F::printSetup},
    {"fileSeparator3", "-"},
    {"fileExit", "&Выход", "Ctrl+Q", -1, "Выйти", &F::exit},
};

// editRedo answers to both of its shortcuts. A menu shows only the long part of a hint, so the
// leading bar in editSpellCheck makes no difference to the status line. As a Check row, that item
// has its mark put back after a click, and toggleSpellCheck has to set the new state itself.
constexpr MenuItemSpec editItems[] = {
    {"editUndo", "&Отмена", "Ctrl+Z", -1, "Отменить последнее действие", &F::undo},
    {"editRedo", "Повторить", "Ctrl+Shift+Z; Ctrl+Y", -1, nullptr, &F::redo},
    {"editSeparator1", "-"},
    {"editCut", "&Вырезать", "Ctrl+X", -1, "Вырезать выделенный текст в буфер обмена", &F::cut},
    {"editCopy", "&Копировать", "Ctrl+C", -1, "Скопировать выделенный текст в буфер обмена",
     &F::copy},
    {"editPaste", "В&ставить", "Ctrl+V", -1, "Вставить содержимое буфера обмена", &F::paste},
    {"editSeparator2", "-"},
    {"editSelectAll", "Выделить все", "Ctrl+A", -1, nullptr, &F::selectAll},
    {"editDeleteLine", "Удалить всю строку", nullptr, -1, nullptr, &F::deleteLine},
    {"editSeparator3", "-"},
    {"editFindNext", "Найти &далее", "F3", -1, "Найти следующее вхождение искомого текста",
     &F::findNext},
    {"editFindPrevious", "Найти &ранее", "Shift+F3", -1,
     "Найти предыдущее вхождение искомого текста", &F::findPrevious},
    {"editReplace", "&Заменить...", "Ctrl+H", -1, "Найти текст и заменить его другим",
     &F::showReplaceDialog},
    {"editSeparator4", "-"},
    {"editSpellCheck", "Проверять орфографию", nullptr, -1,
     "|Подчёркивать слова с ошибками: русские по русскому словарю, английские по английскому",
     &F::toggleSpellCheck, nullptr, K::Check},
};

// Each sub-menu row stands above the rows that name it as parent, because the lookup happens while
// the menu is being filled. The four alignment rows are Check and not Radio, so no group keeps
// them exclusive: when one is marked, clearing the other three is up to the program. Images 8, 9,
// 10 and 17 are the same ones the tool bar uses for these styles. The style rows are plain
// commands and carry no mark.
constexpr MenuItemSpec formatItems[] = {
    {"formatAlignment", "&Выравнивание", nullptr, -1, nullptr, nullptr, nullptr, K::SubMenu},
    {"formatAlignLeft", "По &левому краю", "Ctrl+L", -1, nullptr, &F::alignLeftFromMenu,
     "formatAlignment", K::Check},
    {"formatAlignRight", "По &правому краю", "Ctrl+R", -1, nullptr, &F::alignRightFromMenu,
     "formatAlignment", K::Check},
    {"formatAlignCenter", "По &центру", "Ctrl+E", -1, nullptr, &F::alignCenterFromMenu,
     "formatAlignment", K::Check},
    {"formatAlignJustify", "По &ширине", "Ctrl+J", -1, nullptr, &F::alignJustifyFromMenu,
     "formatAlignment", K::Check},
    {"formatCase", "Регистр", nullptr, -1, nullptr, nullptr, nullptr, K::SubMenu},
    {"formatUpperCase", "В верхний регистр", nullptr, -1, nullptr, &F::toUpperCase, "formatCase"},
    {"formatLowerCase", "В нижний регистр", nullptr, -1, nullptr, &F::toLowerCase, "formatCase"},
    {"formatWordWrap", "Перенос по словам", "Ctrl+W", -1, nullptr, &F::toggleWordWrap, nullptr,
     K::Check},
    {"formatFont", "&Шрифт...", nullptr, -1,
     "Выбрать шрифт, размер и начертание выделенного текста", &F::showFontDialog},
    {"formatSeparator1", "-"},
    {"formatMirror", "Зеркально отразить", nullptr, -1, nullptr, &F::mirrorText},
    {"formatSeparator2", "-"},
    {"formatUnderline", "Подчеркнуть", "Ctrl+U", 10, "Подчеркнуть выделенную строку",
     &F::toggleUnderline},
    {"formatBold", "Полужирный", "Ctrl+B", 8, "Выделить полужирным шрифтом выделенную строку",
     &F::toggleBold},
    {"formatStrikeOut", "Перечеркнуть", nullptr, 17, "Перечеркнуть выделенную строку",
     &F::toggleStrikeOut},
    {"formatItalic", "Курсив", "Ctrl+I", 9, "Выделить курсивом выделенную строку",
     &F::toggleItalic},
    {"formatClearStyle", "Очистить стиль", nullptr, -1, nullptr, &F::clearStyle},
};

// textInsertTemplate has neither handler nor sub-menu, so it appears greyed. The hint of
// textFixLayout is two adjacent literals that the language joins into one; a comma between them
// would shift the later fields by one. The "; " inside a shortcut separates alternatives, so each
// conversion can be reached by either key. The two check rows follow the same rule as other marks:
// the handler, and not the click, decides the state.
constexpr MenuItemSpec textItems[] = {
    // Xfce and KDE Plasma switch workspaces with Ctrl+F1/F2; Ctrl+Shift+F1/F2
    // are taken by no default binding of GNOME, Plasma or Xfce.
    {"textRusToEng", "Rus -- Eng ", "Ctrl+F1; Ctrl+Shift+F1", 15,
     "|Перевод текста, набранного в русской раскладке, в английскую раскладку (йцукен -- qwerty)",
     &F::convertRusToEng},
    {"textEngToRus", "Eng -- Rus", "Ctrl+F2; Ctrl+Shift+F2", 15,
     "|Перевод текста, набранного в английской раскладке, в русскую раскладку (qwerty -- йцукен)",
     &F::convertEngToRus},
    {"textSwapLayouts", "Реверс", nullptr, -1, nullptr, &F::swapLayouts},
    {"textSeparator1", "-"},
    {"textToLatin", "Русский текст в латиницу", nullptr, -1,
     "|Преобразовать текст в латиницу (Вася -- Vas^). Подробнее -- readme.txt", &F::convertToLatin},
    {"textFromLatin", "Латиницу в русский текст", nullptr, -1,
     "|Преобразовать латиницу в текст (Vas^ -- Вася). Подробнее -- readme.txt",
     &F::convertFromLatin},
    {"textCodePage", "Кодировка", nullptr, -1, nullptr, nullptr, nullptr, K::SubMenu},
    {"textAnsiToDos", "Ansi в ASCII", nullptr, -1, nullptr, &F::ansiToDos, "textCodePage"},
    {"textDosToAnsi", "ASCII в ANSI", nullptr, -1, nullptr, &F::dosToAnsi, "textCodePage"},
    {"textCipher", "Шифрование", nullptr, -1, nullptr, nullptr, nullptr, K::SubMenu},
    {"textEncrypt", "Шифровка по Tavel", nullptr, -1, "Зашифровать файл по системе Tavelon",
     &F::encryptText, "textCipher"},
    {"textDecrypt", "Расшифровка Tavel", nullptr, -1,
     "Расшифровать файл, зашифрованный по системе Tavelon", &F::decryptText, "textCipher"},
    {"textSeparator2", "-"},
    {"textInsertTime", "Вставить время", "Ctrl+T", -1, "Вставить текущее системное время",
     &F::insertTime},
    {"textInsertDate", "Вставить дату", "Ctrl+D", -1, "Вставить текущую системную дату",
     &F::insertDate},
    {"textDateStampOnNew", "АВД", nullptr, -1,
     "Если отмечено, автоматически вставляет время и дату при создании нового документа",
     &F::toggleDateStampOnNew, nullptr, K::Check},
    {"textInsertTemplate", "Вставить заготовку", nullptr, -1, nullptr, nullptr},
    {"textSeparator3", "-"},
    {"textFontLarger", "Увеличить шрифт", "Ctrl+Shift+>", -1,
     "Увеличить размер шрифта выделенного текста.", &F::increaseFontSize},
    {"textFontSmaller", "Уменьшить шрифт", "Ctrl+Shift+<", -1,
     "Уменьшить размер шрифта выделенного текста.", &F::decreaseFontSize},
    {"textCleanUp", "Откорректировать текст", nullptr, -1,
     "|Удаляет повторяющиеся пробелы, запятые и точки в выделенном фрагменте текста",
     &F::cleanUpText},
    // Added after the items of the original menu, which keep their places.
    {"textSeparator4", "-"},
    {"textFixLayout", "Исправить раскладку", "Pause", -1,
     "|Исправить слова, набранные не в той раскладке (выделенные или слово перед курсором); "
     "Pause сразу после исправления при наборе отменяет его",
     &F::fixLayout},
    {"textFixLayoutWhileTyping", "Исправлять раскладку при наборе", nullptr, -1,
     "|Исправлять слово, набранное не в той раскладке, как только оно закончено",
     &F::toggleFixLayoutWhileTyping, nullptr, K::Check},
};

// helpAbout and helpOptions have no hint, which addItem turns into an empty status tip, so
// highlighting them clears the text left by helpContents.
constexpr MenuItemSpec helpItems[] = {
    {"helpContents", "&Справка", "F1", -1, "Открыть руководство пользователя", &F::showHelp},
    {"helpAbout", "О п&рограмме", nullptr, -1, nullptr, &F::showAboutBox},
    {"helpOptions", "Настройки", nullptr, -1, nullptr, &F::showOptions},
};

// The menu bar from left to right. The handler and shortcut fields are read only for an entry
// without items: "find" has none, so it becomes a bar action that opens the find dialog at once
// and is looked up with item("find"), not menu("find"). In an entry with items those two fields
// would have no effect.
constexpr MenuSpec mainMenus[] = {
    {"fileMenu", "&Файл", fileItems},
    {"editMenu", "&Правка", editItems},
    {"formatMenu", "Ф&орматирование", formatItems},
    {"textMenu", "&Текст", textItems},
    {"find", "&Найти...", {}, &F::showFindDialog, "Ctrl+F"},
    {"helpMenu", "&?", helpItems},
};

// These rows run the same handlers as the edit menu but need names of their own: a second
// "editUndo" would replace the menu's entry in the lookup. They are separate actions, so greying
// one does not grey its twin. The keys are listed only in the main menu, which leaves each
// sequence with a single owner.
constexpr MenuItemSpec editorPopupItems[] = {
    {"popupUndo", "Отмена", nullptr, -1, nullptr, &F::undo},
    {"popupCut", "Вырезать", nullptr, -1, nullptr, &F::cut},
    {"popupCopy", "Копировать", nullptr, -1, nullptr, &F::copy},
    {"popupPaste", "Вставить", nullptr, -1, nullptr, &F::paste},
    {"popupSelectAll", "Выделить все", nullptr, -1, nullptr, &F::selectAll},
};

// Radio rows share one group, so Qt itself keeps a single mark among them. They call alignLeft,
// alignCenter and alignRight, while the format menu has its own handlers ending in FromMenu.
// Justified text has no row here, so it is reached through the menu.
constexpr MenuItemSpec alignPopupItems[] = {
    {"alignmentPopupLeft", "По левому краю", nullptr, 11, nullptr, &F::alignLeft, nullptr,
     K::Radio},
    {"alignmentPopupCenter", "По центру", nullptr, 12, nullptr, &F::alignCenter, nullptr, K::Radio},
    {"alignmentPopupRight", "По правому краю", nullptr, 13, nullptr, &F::alignRight, nullptr,
     K::Radio},
};

// The caption is just the text shown: runCommand receives the handler and not the row, so a new
// font name here also needs a handler that applies it.
constexpr MenuItemSpec fontPopupItems[] = {
    {"quickFont1", "Times New Roman", nullptr, -1, nullptr, &F::applyQuickFont1},
    {"quickFont2", "Verdana", nullptr, -1, nullptr, &F::applyQuickFont2},
    {"quickFont3", "Courier New", nullptr, -1, nullptr, &F::applyQuickFont3},
};

// buildPopups does not read the captions, so they are empty. The names are what counts:
// "alignmentPopup" and "quickFontPopup" must match the popup field of the two drop-down buttons,
// or those buttons get no menu.
constexpr MenuSpec popupMenus[] = {
    {"editorPopup", "", editorPopupItems},
    {"alignmentPopup", "", alignPopupItems},
    {"quickFontPopup", "", fontPopupItems},
};

using B = ToolButtonSpec;

// The field order differs from the menu rows: kind comes second, before the image. A hint such as
// "Открыть", with no bar, serves as both tool tip and status text, while "Курсив|" gives a tool
// tip and an empty status text. The two drop-down rows give their face a handler as well as a
// menu: toolAlignment runs repeatAlignment when clicked beside the arrow. Separator rows need only
// a name and a kind.
constexpr ToolButtonSpec mainToolBarButtons[] = {
    {"toolNew", B::Button, 0, "Создать|Создать новый документ", &F::newDocument},
    {"toolOpen", B::Button, 1, "Открыть", &F::open},
    {"toolSave", B::Button, 2, "Сохранить", &F::save},
    {"toolPrint", B::Button, 3, "Печать", &F::print},
    {"toolSeparator1", B::Separator},
    {"toolUndo", B::Button, 4, "Отмена", &F::undo},
    {"toolCut", B::Button, 5, "Вырезать", &F::cut},
    {"toolCopy", B::Button, 6, "Копировать", &F::copy},
    {"toolPaste", B::Button, 7, "Вставить|", &F::paste},
    {"toolSeparator2", B::Separator},
    {"toolAlignment", B::DropDown, 11, "Выравнивание", &F::repeatAlignment, "alignmentPopup"},
    {"toolQuickFont", B::DropDown, 16, "Шрифт|", &F::showFontDialog, "quickFontPopup"},
    {"toolSeparator3", B::Separator},
    {"toolItalic", B::Button, 9, "Курсив|", &F::toggleItalic},
    {"toolBold", B::Button, 8, "Полужирный|", &F::toggleBold},
    {"toolUnderline", B::Button, 10, "Подчёркнутый|", &F::toggleUnderline},
    {"toolStrikeOut", B::Button, 17, "Зачёркнутый|", &F::toggleStrikeOut},
    {"toolSeparator4", B::Separator},
    {"toolKeyboardLayout", B::Button, 18, "Переключить раскладку клавиатуры",
     &F::switchKeyboardLayout},
};

} // namespace

// Returns a view and not a copy; the constant arrays last for the whole run, so callers may keep
// the span.
std::span<const MenuSpec> mainMenuTable()
{
    return mainMenus;
}
// Read before the other tables, since the tool bar refers to these menus.
std::span<const MenuSpec> popupMenuTable()
{
    return popupMenus;
}
// Like the others, this table is reached only through its accessor, as the array itself is private
// to the unnamed namespace.
std::span<const ToolButtonSpec> mainToolBarTable()
{
    return mainToolBarButtons;
}

} // namespace velmor
