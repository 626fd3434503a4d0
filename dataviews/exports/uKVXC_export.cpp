/*
 * Collects up to 141 column definitions for a dataset export and hands them to a modal window. The
 * typed adders translate the caption and end in AddField, which fills the slots in call order.
 * Fire copies the slots used so far into the form, so columns are added before it.
 */
#include "exports/uKVXC_export.h"

#include "core/uKVX_CORE.h"
#include "exports/uKVXC_Export_Form.h"

void TKVX_Exporter::AddStr(const QString& aField, const QString& aLabel)
{
    AddField(0, aField, slangf(aLabel));
}

void TKVX_Exporter::AddInt(const QString& aField, const QString& aLabel)
{
    AddField(1, aField, slangf(aLabel));
}

void TKVX_Exporter::AddFloat(const QString& aField, const QString& aLabel)
{
    AddField(2, aField, slangf(aLabel));
}

void TKVX_Exporter::AddDateTime(const QString& aField, const QString& aLabel)
{
    AddField(5, aField, slangf(aLabel));
}

void TKVX_Exporter::AddDate(const QString& aField, const QString& aLabel)
{
    AddField(6, aField, slangf(aLabel));
}

void TKVX_Exporter::AddField(int mode, const QString& aField, const QString& aLabel)
{
    // Columns past the last slot are dropped rather than written out of bounds.
    if (idx < 0 || idx >= MaxColumns) return;
    f[idx] = {aField, aLabel, static_cast<quint8>(mode)};
    ++idx;
}

void TKVX_Exporter::Fire()
{
    TKVXC_Export_Form form;
    form.w_name = w_name;
    form.ini_key = w_iiKey;
    // Only the pointer is handed over, so the dataset must stay alive until exec() returns.
    form.DS = DS;
    form.show_time_selector = show_time_selector;
    form.c_fields = idx;
    for (int i = 0; i < idx; ++i)
        form.f[i] = f[i];
    form.exec();
}
