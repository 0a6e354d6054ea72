#include "FindDialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace velmor::format {

FindDialog::FindDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FindDialog1"));
    setWindowTitle(QStringLiteral("Найти"));
    setModal(false);

    auto* label = new QLabel(QStringLiteral("&Что:"), this);
    text_ = new QLineEdit(this);
    text_->setObjectName(QStringLiteral("FindText"));
    text_->setMaxLength(MaxFindText);
    text_->setMinimumWidth(220);
    label->setBuddy(text_);

    auto* buttons = new QDialogButtonBox(Qt::Vertical, this);
    findNext_ = buttons->addButton(QStringLiteral("Найти &далее"), QDialogButtonBox::ActionRole);
    findNext_->setObjectName(QStringLiteral("FindNext"));
    findNext_->setDefault(true);
    QPushButton* cancel =
        buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("Cancel"));

    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(text_, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(row, 1);
    layout->setAlignment(row, Qt::AlignTop);
    layout->addWidget(buttons);

    // Nothing to search for, nothing to find.
    findNext_->setEnabled(false);
    connect(text_, &QLineEdit::textChanged, this,
            [this](const QString& text) { findNext_->setEnabled(!text.isEmpty()); });
    connect(findNext_, &QPushButton::clicked, this, &FindDialog::find);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

QString FindDialog::findText() const
{
    return text_->text();
}

void FindDialog::setFindText(const QString& text)
{
    text_->setText(text);
}

void FindDialog::execute()
{
    show();
    raise();
    activateWindow();
    text_->setFocus(Qt::OtherFocusReason);
    text_->selectAll();
}

} // namespace velmor::format
