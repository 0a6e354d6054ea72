#include "StatusLine.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>

namespace velmor {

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

    auto* panelPage = new QWidget(pages_);
    auto* layout = new QHBoxLayout(panelPage);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    // Widths of the three panels; a longer text widens its panel rather than being cut.
    const int widths[3] = {50, 100, 50};
    for (int i = 0; i < 3; ++i) {
        panels_[i] = new QLabel(panelPage);
        panels_[i]->setObjectName(QStringLiteral("Panel%1").arg(i));
        panels_[i]->setTextFormat(Qt::PlainText);
        panels_[i]->setMinimumWidth(widths[i]);
        panels_[i]->setFrameShape(QFrame::Panel);
        panels_[i]->setFrameShadow(QFrame::Sunken);
        layout->addWidget(panels_[i]);
    }
    layout->addStretch(1);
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
    panels_[index]->setText(text);
}

} // namespace velmor
