/*
 * Prepares the data of a simple list print by turning column settings and three texts into named
 * string variables. GenerateVariable copies the values as they stand, so columns, widths and texts
 * must be set before it runs.
 */
#include "uKVXC_FRX.h"

TKVX_FRX_SP FR_Simple_Print;

void TKVX_FRX_SP::TableWidth(int w)
{
    if (ccount < 1)
        return;
    int others = 0;
    for (int n = 1; n < ccount; ++n)
        others += cc[size_t(n)].width;
    // With w 700 and the first two of three columns 100 and 150 wide, column 3 gets 450.
    cc[size_t(ccount)].width = w - others;
}

void TKVX_FRX_SP::GenerateVariable()
{
    m_variables.clear();
    VAdd(QStringLiteral("c_count"), QString::number(ccount));
    for (int n = 1; n <= ccount; ++n) {
        const auto& c = cc[size_t(n)];
        // Column 2 is stored under K2_F, K2_L, K2_W and K2_S, since VAdd upper-cases the names.
        const QString k = QStringLiteral("k%1_").arg(n);
        VAdd(k + u'F', c.field);
        VAdd(k + u'L', c.fname);
        VAdd(k + u'W', QString::number(c.width));
        VAdd(k + u'S', QString::number(c.styl));
    }
    VAdd(QStringLiteral("v_header"), header);
    VAdd(QStringLiteral("v_header2"), header2);
    VAdd(QStringLiteral("v_stopka"), stopka);
}

void TKVX_FRX_SP::VAdd(const QString& s, const QString& d)
{
    m_variables.insert(s.toUpper(), d);
}

QString TKVX_FRX_SP::variable(const QString& name) const
{
    return m_variables.value(name.toUpper());
}
