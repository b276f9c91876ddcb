#pragma once
#include "Dataset.h"

#include <QList>
#include <QObject>
#include <QString>
#include <type_traits>
#include <utility>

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
    // A table cursor of a kind of its own (made with this module as parent).
    Tabela *tabela(Tabela *t, const QString &nome, const QString &ordem = QString());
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

// Whether the logged-in user is kept from the records of the school office alone (the medical
// certificates of teachers and staff): a teacher (type "P") is.
bool AcessoRestritoSecretaria();
QString MensagemRestritoSecretaria();

// A dataset of records kept for the school office alone: for a user kept from them it holds
// no rows and takes no change, whatever window or search reads it (a query is not even run).
template<class Base>
class RestritoSecretaria : public Base
{
public:
    template<class... Args>
    explicit RestritoSecretaria(Args &&...args) : Base(std::forward<Args>(args)...)
    {
        auto recusa = [this](Dataset &) {
            if (!AcessoRestritoSecretaria())
                return true;
            this->erro(MensagemRestritoSecretaria());
            return false;
        };
        this->BeforeInsert = recusa;
        this->BeforePost = recusa;
        this->BeforeDelete = recusa;
    }

protected:
    using Linha = typename Base::Linha;
    bool abreFonte() override
    {
        if constexpr (std::is_base_of_v<ConsultaSql, Base>) {
            if (AcessoRestritoSecretaria()) {
                this->erro(MensagemRestritoSecretaria());
                return false;
            }
        }
        return Base::abreFonte();
    }
    int totalLinhas() override { return AcessoRestritoSecretaria() ? 0 : Base::totalLinhas(); }
    const Linha *linhaEm(int pos) override { return AcessoRestritoSecretaria() ? nullptr : Base::linhaEm(pos); }
    bool localizaFonte(const QStringList &campos, const QVariantList &valores, int opcoes, int &pos) override
    {
        return !AcessoRestritoSecretaria() && Base::localizaFonte(campos, valores, opcoes, pos);
    }
};
