#pragma once

#include "PartsWindows.h"
#include "SignedInAssets.h"
#include "WriteHeldUntilMet.h"
#include "register/uPARTS_Form.h"
#include "register/uPARTS_Form_PP.h"

#include <QVariantMap>
#include <memory>

// The parts windows' world: the asset windows' one with the parts windows
// registered, the price limits of the settings' defaults and parts made from
// a few columns.
class SignedInParts : public SignedInAssets {
protected:
    void SetUp() override
    {
        SignedInAssets::SetUp();
        RegisterPartsWindows();
        TORVO_SetupClass& set = *orvo_set;
        set.cg1 = 20;
        set.cg2 = 100;
        set.cg3 = 500;
        set.cg4 = 1000;
        set.cg5 = 3000;
        set.U.view_price = true;
        set.U.enable_raporty = true;
    }

    // A part with these columns (a name given); its id.
    int addPart(const QVariantMap& columns)
    {
        QVariantMap c = columns;
        if (!c.contains(u"not_use"_s)) c.insert(u"not_use"_s, 0);
        const QStringList names = c.keys();
        return insert(u"insert into czesci ("_s + names.join(u',') + u") values (:"_s + names.join(u", :"_s) +
                          u")"_s,
                      c.values());
    }
    int addPart(const QString& name, const QVariantMap& more = {})
    {
        QVariantMap c = more;
        c.insert(u"nazwa"_s, name);
        c.insert(u"symbol"_s, u"S-"_s + name);
        return addPart(c);
    }
    // Another workstation's issue of one piece of part: the issue written and
    // the stock lowered, committed once this workstation's write meets it.
    std::unique_ptr<WriteHeldUntilMet> issueOnAnotherWorkstation(int part)
    {
        return std::make_unique<WriteHeldUntilMet>(
            t, u"czesci"_s,
            QStringList{
                u"insert into czesci_r (typ, id_c, ile, data) values (1, %1, 1, current_timestamp)"_s.arg(
                    part),
                u"update czesci set ile = ile - 1 where id = %1"_s.arg(part)});
    }
};

// The register as its launcher builds it, shown and loaded.
class ShownParts {
public:
    ShownParts()
    {
        w.FormBuild();
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        w.resize(1020, 740);
        QCoreApplication::processEvents();
    }
    ~ShownParts()
    {
        if (w.isVisible()) w.close();
    }
    QStringList names() const
    {
        const fb::DataSet& ds = *w.DV.DSA->FDS;
        QStringList n;
        for (int row = 0; row < ds.rowCount(); ++row)
            n << ds.value(row, ds.fieldIndex(u"nazwa"_s)).toString();
        return n;
    }
    void reload() { QTest::mouseClick(w.DV.fbutton_action_refresh, Qt::LeftButton); }

    TPARTS_Form w;
};
