/*
 * Opens an event list on the caller's select with its parameters bound; a database error becomes a
 * warning for the user and false for the caller.
 */
#include "EventListOpen.h"

#include "FbDataSet.h"
#include "database/SaveFailure.h"
#include "dialogs/MessagePresenter.h"
#include "lists/uKVXC_DSA.h"
#include "lists/uKVXC_dataobject.h"

using namespace Qt::Literals::StringLiterals;

bool OpenEventList(TKVXC_DataObject& model, TKVXC_DSA& dsa, const QString& sql,
                   const QList<std::pair<QString, QVariant>>& params)
{
    fb::DataSet& ds = *dsa.FDS;
    ds.close();
    ds.setSelectSql(sql);
    for (const auto& [name, value] : params)
        ds.setParam(name, value);
    // Matched by Enable below, which also runs after a database error because the catch does not
    // return.
    dsa.Disable(1);
    bool opened = true;
    try {
        model.CreateCalc_Open_Format(&ds);
        // The lists are short: counted and sorted whole.
        ds.fetchAll();
    } catch (const fb::DbError& e) {
        ShowMessage(MessageKind::Warning, u"Nie udało się odczytać listy:<br>"_s + SaveFailureReason(e));
        opened = false;
    }
    dsa.Enable(1, false);
    return opened;
}
