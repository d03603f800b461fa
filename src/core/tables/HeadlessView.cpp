#include "core/tables/HeadlessView.h"
#include "core/lang/LangIndex.h"
#include "core/lang/LangTable.h"
#include "core/project/ProjectStore.h"
#include "core/tables/GridHeadings.h"
#include "core/tables/TableRows.h"

HeadlessView::HeadlessView()
    : StringGridW(ColumnsW)
    , StringGridGrad(ColumnsGrad)
{
    SetGridHeadings(StringGridW, StringGridGrad, [this](const QString &key) { return GetLangMessage(key); });
}

QString HeadlessView::GetLangMessage(const QString &key)
{
    return LangTableText(key);
}

QString HeadlessView::applicationTitle()
{
    return GetLangMessage(QStringLiteral("Title"));
}

void HeadlessView::ClearGrid(ProjectTable table)
{
    ::ClearGrid(table == ProjectTable::W ? StringGridW : StringGridGrad);
}

void HeadlessView::FillStringGridW()
{
    if (m_store)
        ::FillStringGridW(StringGridW, m_store->ArchiveFileW());
}

void HeadlessView::FillStringGridGrad()
{
    if (m_store)
        ::FillStringGridGrad(StringGridGrad, m_store->ArchiveFileGrad());
}
