/*
 * Answers a project view's requests from memory: fills and clears go to free functions working on
 * the two models, and each text is looked up in the catalogue's language at the time of the call.
 */
#include "core/tables/HeadlessView.h"
#include "core/lang/LangTable.h"
#include "core/lang/TextCatalogue.h"
#include "core/project/ProjectStore.h"
#include "core/tables/GridHeadings.h"
#include "core/tables/TableRows.h"

HeadlessView::HeadlessView(const TextCatalogue &texts)
    : m_moistureTable(ColumnsW)
    , m_calibrationTable(ColumnsGrad)
    , m_texts(texts)
{
    // Runs in the body because the lookup needs m_texts already bound.
    setGridHeadings(m_moistureTable, m_calibrationTable,
                    [this](const QString &key) { return getLangMessage(key); });
}

QString HeadlessView::getLangMessage(const QString &key)
{
    return langTableText(key, m_texts.language());
}

QString HeadlessView::applicationTitle()
{
    return getLangMessage(QStringLiteral("Title"));
}

void HeadlessView::clearGrid(ProjectTable table)
{
    ::clearGrid(table == ProjectTable::W ? m_moistureTable : m_calibrationTable);
}

void HeadlessView::fillMoistureTable()
{
    // Without a store the grid keeps the rows it has.
    if (m_store)
        ::fillMoistureTable(m_moistureTable, m_store->archiveFileW(), m_texts.language());
}

void HeadlessView::fillCalibrationTable()
{
    if (m_store)
        ::fillCalibrationTable(m_calibrationTable, m_store->archiveFileGrad(), m_texts.language());
}
