#pragma once
#include "Dataset.h"

#include <QList>
#include <QObject>
#include <QString>

// Base of the data modules: datasets created over the shared connection, each named
// after its component (objectName "TAluno1"), kept in the order the module declares them.
class ModuloDados : public QObject
{
    Q_OBJECT
public:
    // rotulo: the module's label in messages ("Dm_base", "Dm_Notas", ...).
    ModuloDados(const QString &rotulo, const QString &conexao, QObject *pai = nullptr);

    QString rotulo() const { return m_rotulo; }
    QString conexao() const { return m_conexao; }
    // Table cursors in the order the start-up opens them (no queries, no memory tables).
    const QList<Tabela *> &tabelas() const { return m_tabelas; }
    // Every dataset of the module (tables, queries and memory tables).
    const QList<Dataset *> &datasets() const { return m_datasets; }
    // Dataset by component name (nullptr when the module has none).
    Dataset *dataset(const QString &nome) const;
    // Read-only switch of every dataset of the module.
    void defineSomenteLeitura(bool s);

protected:
    Tabela *tabela(const QString &nome, const QString &tabela, const QString &ordem = QString());
    ConsultaSql *consulta(const QString &nome, const QString &sql = QString());
    TabelaMemoria *memoria(const QString &nome);

private:
    QString m_rotulo;
    QString m_conexao;
    QList<Tabela *> m_tabelas;
    QList<Dataset *> m_datasets;
};

// Opens every table of the modules, module by module and in each module's order. The first
// table that does not open stops the work; *mensagem then holds
// "Tabela " + label + "." + component + " não pode ser aberta!". Opening reads no rows.
bool AbreTabelasModulos(const QList<ModuloDados *> &modulos, QString *mensagem);

// Saves the pending edit of each table and closes it, module by module; a save that fails
// ends the work on that module (the next module follows). Returns false when one failed.
bool FechaTabelasModulos(const QList<ModuloDados *> &modulos);
