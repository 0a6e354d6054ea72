#include "StatusLine.h"

#include <QLabel>
#include <QStackedWidget>

#include <algorithm>

namespace velmor {

namespace {

constexpr int PanelSpacing = 2;

int panelWidth(const QLabel& panel)
{
    return std::max(panel.minimumWidth(), panel.sizeHint().width());
}

} // namespace

// The row of panels places them itself, without a layout: a label's new text
// asks its parent's layout to be worked out again, and a layout here would
// pass that up to the main window, which then repaints all of itself and the
// editor's frame at every caret move. Here it stops at this row.
class StatusLine::PanelRow : public QWidget
{
public:
    using QWidget::QWidget;

    void placePanels()
    {
        int x = 0;
        for (QObject* child : children())
            if (auto* panel = qobject_cast<QLabel*>(child)) {
                const int width = panelWidth(*panel);
                panel->setGeometry(x, 0, width, height());
                x += width + PanelSpacing;
            }
    }

protected:
    void resizeEvent(QResizeEvent*) override { placePanels(); }
};

StatusLine::StatusLine(QWidget* parent) : QStatusBar(parent)
{
    setObjectName(QStringLiteral("statusLine"));
    setSizeGripEnabled(true);
    setFixedHeight(21);

    pages_ = new QStackedWidget(this);
    simple_ = new QLabel(pages_);
    simple_->setObjectName(QStringLiteral("SimpleText"));
    simple_->setTextFormat(Qt::PlainText);
    // A long hint is cut at the window's edge; it must never widen the window.
    simple_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    pages_->addWidget(simple_);

    auto* panelPage = new PanelRow(pages_);
    // Widths of the three panels; a longer text widens its panel rather than being cut.
    const int widths[3] = {50, 100, 50};
    for (int i = 0; i < 3; ++i) {
        panels_[i] = new QLabel(panelPage);
        panels_[i]->setObjectName(QStringLiteral("Panel%1").arg(i));
        panels_[i]->setTextFormat(Qt::PlainText);
        panels_[i]->setMinimumWidth(widths[i]);
        panels_[i]->setFrameShape(QFrame::Panel);
        panels_[i]->setFrameShadow(QFrame::Sunken);
    }
    pages_->addWidget(panelPage);
    addWidget(pages_, 1);
    setSimplePanel(true);
}

bool StatusLine::simplePanel() const
{
    return pages_->currentIndex() == 0;
}

void StatusLine::setSimplePanel(bool on)
{
    pages_->setCurrentIndex(on ? 0 : 1);
}

QString StatusLine::simpleText() const
{
    return simple_->text();
}

void StatusLine::setSimpleText(const QString& text)
{
    simple_->setText(text);
}

QString StatusLine::panelText(int index) const
{
    return panels_[index]->text();
}

void StatusLine::setPanelText(int index, const QString& text)
{
    QLabel* panel = panels_[index];
    if (panel->text() == text)
        return;
    panel->setText(text);
    // Only a panel whose width must change moves the others.
    if (panelWidth(*panel) != panel->width())
        static_cast<PanelRow*>(panel->parentWidget())->placePanels();
}

} // namespace velmor
