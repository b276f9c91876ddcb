#pragma once
// Shared fixture of the student-window tests: one database for a test program, the main data
// module on the shared connection (the search dialog works on it), a program folder whose
// padroes.ini gives the defaults of a new student, and each test from the first state again.
#include "../core/ApoioCadastro.h"
#include "Consulta.h"
#include "IniFile.h"
#include "Mensagens.h"

#include <QSqlQuery>

class BaseAlunos
{
public:
    static inline const QString kConexao = QStringLiteral("ADConnection");

    void abre()
    {
        banco = std::make_unique<BancoTeste>();
        banco->exec(QStringLiteral("create table copia_tconf as select * from tconf"));
        pasta = std::make_unique<PastaProgramaTeste>();
        pasta->copiaEntregues();
        const QString padroes = pasta->caminho(QStringLiteral("padroes.ini"));
        escreveIni(padroes, QStringLiteral("Aluno"), QStringLiteral("CidadePadraoAluno"), QStringLiteral("Vila Serena"));
        escreveIni(padroes, QStringLiteral("Aluno"), QStringLiteral("EstadoPadraoAluno"), QStringLiteral("MG"));
        escreveIni(padroes, QStringLiteral("Aluno"), QStringLiteral("CepPadraoAluno"), QStringLiteral("35500-000"));
    }
    void fecha()
    {
        pasta.reset();
        banco.reset();
    }

    void prepara(const QString &tipoUsuario = QStringLiteral("A"))
    {
        Contexto().reinicia();
        Contexto().AnoBase = 2026;
        Contexto().MediaAno = 5.0;
        Contexto().NotaProvaFinalAno = 5.0;
        Contexto().TipoUsuario = tipoUsuario;
        QSqlQuery q(banco->db());
        q.exec(QStringLiteral("select trigger_name from information_schema.triggers where trigger_schema = database()"));
        QStringList gatilhos;
        while (q.next())
            gatilhos << q.value(0).toString();
        for (const QString &g : gatilhos)
            banco->exec(QStringLiteral("drop trigger %1").arg(g));
        banco->exec(QStringLiteral("drop table if exists recusas"));
        for (const char *t : {"taluno", "tsituacao", "tmatricula1", "tnota", "thistorico1", "tantigos_alunos", "tturma",
                              "tdisciplina", "toficina", "trotas", "titemturma", "tconceitos", "tanounidade", "tconf"})
            banco->exec(QStringLiteral("delete from %1").arg(QLatin1String(t)));
        banco->exec(QStringLiteral("insert into tconf select * from copia_tconf"));
        banco->outraConexao(kConexao);
        dm = std::make_unique<TDm_Base>(kConexao);
        Dm_Base = dm.get();
    }
    void encerra()
    {
        delete F_Consulta;
        F_Consulta = nullptr;
        dm.reset();
        Dm_Base = nullptr;
        QSqlDatabase::removeDatabase(kConexao);
        Dataset::defineSomenteLeituraGeral(false);
    }

    bool exec(const QStringList &sql) const
    {
        for (const QString &s : sql)
            if (!banco->exec(s))
                return false;
        return true;
    }
    // A trigger that refuses a change of a table with the message 'recusado pelo servidor', while
    // the table is named in the test's table "recusas" (libera lets the changes through again:
    // a trigger cannot be dropped while a window holds a row of its table in edit).
    bool recusa(const QString &tabela, const QString &quando) const
    {
        return banco->exec(QStringLiteral("create table if not exists recusas (tabela varchar(64))"))
               && banco->exec(QStringLiteral("insert into recusas values ('%1')").arg(tabela))
               && banco->exec(QStringLiteral("create trigger recusa_%1_%2 before %2 on %1 for each row "
                                             "if exists (select 1 from recusas where tabela = '%1') then "
                                             "signal sqlstate '45000' set message_text = 'recusado pelo servidor'; end if")
                                  .arg(tabela, quando));
    }
    bool libera(const QString &tabela) const
    {
        return banco->exec(QStringLiteral("delete from recusas where tabela = '%1'").arg(tabela));
    }
    QString texto(const QString &sql) const { return banco->valor(sql).toString(); }
    int numero(const QString &sql) const { return banco->valor(sql).toInt(); }

    std::unique_ptr<BancoTeste> banco;
    std::unique_ptr<PastaProgramaTeste> pasta;
    std::unique_ptr<TDm_Base> dm;
};

// Types a text into a control as a user would, accented letters included (QTest::keyClicks
// takes plain ASCII only).
inline void digitaTexto(QWidget *w, const QString &texto)
{
    for (const QChar c : texto) {
        if (c.unicode() < 0x80)
            QTest::keyClick(w, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}
