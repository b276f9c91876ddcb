/*
 * Ties a database transaction to the life of an object, with m_iniciada telling the destructor
 * whether a rollback is still due.
 */
#include "TransacaoNotas.h"

#include "Dataset.h"

#include <QSqlError>

TransacaoNotas::TransacaoNotas(QSqlDatabase db) : m_db(std::move(db))
{
    if (Dataset::EdicaoPendente(m_db.connectionName())) {
        m_erro = QStringLiteral("Existe um registro em edição. Grave ou cancele a edição antes de continuar.");
        return;
    }
    m_iniciada = m_db.transaction();
    if (!m_iniciada)
        m_erro = m_db.lastError().text();
}

TransacaoNotas::~TransacaoNotas()
{
    if (m_iniciada)
        m_db.rollback();
}

bool TransacaoNotas::confirma()
{
    if (!m_iniciada)
        return false;
    // Cleared before the commit, so the destructor does not roll back again after either outcome.
    m_iniciada = false;
    if (m_db.commit())
        return true;
    m_erro = m_db.lastError().text();
    m_db.rollback();
    return false;
}
