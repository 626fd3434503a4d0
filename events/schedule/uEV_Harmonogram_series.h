#pragma once

#include "look/controls/XiButton.h"
#include "util/DateTimeValue.h"

#include <QString>
#include <optional>

class QHBoxLayout;
struct TXDrawCell;

// What the serial clone and the date shift share: whole-day arithmetic on
// planned dates, the date picker of a grid row, the object's anchors and the
// days-to-date colours of an order list.

// The date `days` whole days later (earlier when negative), same time of day.
TDateTime AddWholeDays(TDateTime t, int days);
// The whole days from `before` to `after`, cut toward zero: 10:00 to 00:00
// two days later is one day.
int WholeDays(TDateTime before, TDateTime after);
// A new date for a row of the sequence, at midnight; nothing when cancelled.
std::optional<TDateTime> PickSeriesDate(TDateTime start);

// A house button of the two windows, and their "Zapisz" / "Anuluj" row.
TXiButton* SeriesButton(QWidget* parent, const QString& caption, int width, TColorScheme scheme,
                        const QString& name);
QHBoxLayout* SeriesSaveCancelRow(QWidget* parent, TXiButton*& ok, TXiButton*& cancel);

// The object's quick information ("OB") and technical assessment ("TO").
QString SeriesObjectAnchors();
void SeriesObjectAnchor(const QString& anchor, int objectId);

// A days-to-date cell ("sZA") white on red when overdue, and a selected cell
// white on blue while the grid has the focus, else black on light blue.
void PaintDaysToDateCell(TXDrawCell& cell, const QString& text);
void PaintSelectedCell(TXDrawCell& cell);

// The "Tn:" text of a serial clone's log line: the new planned date, with
// its time unless it is midnight.
QString SeriesLogText(TDateTime planned);
