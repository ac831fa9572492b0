/*
 * Event filter for the auto-test editors' line edits, plus two helpers that build and fill the
 * read-only row grid those editors share. The filter acts only on line edits and only on FocusIn
 * and KeyPress, so every other event passes through unchanged. MakeEditorGrid is called once per
 * editor. ShowEditorRows is called after every editor action and rebuilds the whole model each
 * time.
 */
#include "gui/autotest/AtmBoxes.h"

#include "core/shell/KeyCodes.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QWidget>

namespace tovme {

// Returning false lets the box handle the event as usual, and returning true swallows it.
bool AtmBoxFilter::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box) return false;
    if (event->type() == QEvent::FocusIn) {
        // The box still handles FocusIn after the filter returns false, so selectAll is deferred
        // to the event loop and runs after that handling.
        QTimer::singleShot(0, box, &QLineEdit::selectAll);
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        if (QWidget* next = box->nextInFocusChain()) {
            // The loop walks the focus chain to the next widget that takes Tab focus and is
            // visible and enabled. If there is none, the walk comes back to the box itself and
            // focus stays put.
            while (next != box &&
                   !(next->focusPolicy() & Qt::TabFocus && next->isVisible() && next->isEnabled()))
                next = next->nextInFocusChain();
            next->setFocus(Qt::TabFocusReason);
        }
        // Enter is swallowed even when focus cannot move, so it never reaches the dialog.
        return true;
    }
    // Boxes that are not hexadecimal, and Tab or Backtab in any box, pass untouched.
    if (!hexOnly_ || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) return false;
    const QString text = key->text();
    // Keys without a character (arrows, function keys) are not typing.
    if (text.size() != 1) return false;
    const int code = text.at(0).unicode();
    // Characters with a code of 256 or more are treated as rejected without asking FilterHexKey. A
    // result of 0 rejects the key, the same code lets it through, and any other code is inserted
    // in place of the typed character.
    const int filtered = code < 256 ? FilterHexKey(code) : 0;
    if (filtered == 0) return true;
    if (filtered == code) return false;
    if (!box->isReadOnly()) {
        box->insert(QString(QChar(filtered)));
        // insert() is a programmatic change and raises no textEdited, so the signal is emitted by
        // hand for the editors connected to it. A read-only box swallows the key and stays
        // unchanged.
        emit box->textEdited(box->text());
    }
    return true;
}

QTableView* MakeEditorGrid(QWidget* parent, QStandardItemModel* model) {
    auto* grid = new QTableView(parent);
    grid->setObjectName("DBGrid1");
    grid->setModel(model);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // The row height follows the font, at font height plus 6 pixels.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->verticalHeader()->setFixedWidth(18);
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

void ShowEditorRows(QTableView* grid, QStandardItemModel* model, const std::vector<std::string>& heads,
                    const std::vector<EditorRow>& rows, int current) {
    // clear() also drops the header data, so the column count and headings are set again on every
    // call.
    model->clear();
    model->setColumnCount(static_cast<int>(heads.size()));
    for (int column = 0; column < static_cast<int>(heads.size()); ++column)
        model->setHeaderData(column, Qt::Horizontal,
                             QString::fromStdString(heads[static_cast<std::size_t>(column)]));
    for (const EditorRow& row : rows) {
        QList<QStandardItem*> items;
        for (const auto& field : row.fields) items << new QStandardItem(QString::fromStdString(field));
        model->appendRow(items);
    }
    // Blanking the vertical header text hides the row numbers 1, 2, 3 and so on.
    for (int row = 0; row < model->rowCount(); ++row) model->setHeaderData(row, Qt::Vertical, QString());
    grid->resizeColumnsToContents();
    // A current row outside the range, such as -1 or a row past the end, clears the selection
    // instead.
    if (current >= 0 && current < model->rowCount()) {
        grid->selectRow(current);
        grid->setCurrentIndex(model->index(current, 0));
        grid->scrollTo(model->index(current, 0));
    } else {
        grid->clearSelection();
    }
}

}  // namespace tovme
