#pragma once
// The status bar: hint mode shows one text (the current hint), panel mode
// shows three panels (clock, line count, caret). Both keep their texts while
// the other mode is shown.

#include <QStatusBar>

class QLabel;
class QStackedWidget;

namespace velmor {

class StatusLine : public QStatusBar
{
    Q_OBJECT
public:
    explicit StatusLine(QWidget* parent = nullptr);

    bool simplePanel() const;
    void setSimplePanel(bool on);
    QString simpleText() const;
    void setSimpleText(const QString& text);
    QString panelText(int index) const;
    void setPanelText(int index, const QString& text);

private:
    class PanelRow;
    QStackedWidget* pages_;
    QLabel* simple_;
    QLabel* panels_[3];
};

} // namespace velmor
