/*
 * Keeps the datasets of a data module in two lists and opens or closes its tables in bulk. The
 * protected creation methods name each dataset and register it: tables go into both lists, queries
 * and memory tables only into the general one. The bulk functions walk the table list alone, so
 * creation order is also opening and closing order.
 */
#include "ModuloDados.h"

#include "Contexto.h"

ModuloDados::ModuloDados(const QString &rotulo, const QString &conexao, QObject *pai)
    : QObject(pai), m_rotulo(rotulo), m_conexao(conexao)
{
}

Dataset *ModuloDados::dataset(const QString &nome) const
{
    // Names are compared case-sensitively, and with duplicates the one created first wins.
    for (Dataset *d : m_datasets)
        if (d->objectName() == nome)
            return d;
    return nullptr;
}

void ModuloDados::defineSomenteLeitura(bool s)
{
    for (Dataset *d : std::as_const(m_datasets))
        d->setSomenteLeitura(s);
}

Tabela *ModuloDados::tabela(const QString &nome, const QString &tabela, const QString &ordem)
{
    return this->tabela(new Tabela(m_conexao, tabela, this), nome, ordem);
}

Tabela *ModuloDados::tabela(Tabela *t, const QString &nome, const QString &ordem)
{
    // Reparenting makes the module the owner even when the caller built the table with another
    // parent.
    t->setParent(this);
    t->setObjectName(nome);
    t->defineOrdem(ordem);
    m_tabelas << t;
    m_datasets << t;
    return t;
}

ConsultaSql *ModuloDados::consulta(const QString &nome, const QString &sql)
{
    auto *q = new ConsultaSql(m_conexao, sql, this);
    q->setObjectName(nome);
    m_datasets << q;
    return q;
}

TabelaMemoria *ModuloDados::memoria(const QString &nome)
{
    auto *m = new TabelaMemoria(this);
    m->setObjectName(nome);
    m_datasets << m;
    return m;
}

bool AbreTabelasModulos(const QList<ModuloDados *> &modulos, QString *mensagem)
{
    for (ModuloDados *m : modulos) {
        for (Tabela *t : m->tabelas()) {
            // Tables opened before the failing one stay open; nothing is rolled back here.
            if (!t->Open()) {
                if (mensagem)
                    *mensagem = QStringLiteral("Tabela ") + m->rotulo() + u'.' + t->objectName()
                                + QStringLiteral(" não pode ser aberta!");
                return false;
            }
        }
    }
    return true;
}

bool FechaTabelasModulos(const QList<ModuloDados *> &modulos)
{
    bool tudo = true;
    for (ModuloDados *m : modulos) {
        for (Tabela *t : m->tabelas()) {
            // Post() runs only for a table being edited or inserted. When it fails, the break
            // skips Close(), so that table and the later ones of the same module stay open, while
            // those before it are already closed.
            if ((t->State() == Dataset::Editando || t->State() == Dataset::Inserindo) && !t->Post()) {
                tudo = false;
                break;
            }
            t->Close();
        }
    }
    return tudo;
}

bool AcessoRestritoSecretaria() { return Contexto().ehProfessor(); }

QString MensagemRestritoSecretaria()
{
    return QStringLiteral("Os atestados médicos de professores e funcionários são de acesso exclusivo da secretaria.");
}
