#pragma once
// Shared fixture of the tests of the content taught, late arrivals and medical certificates: one
// database per test program, the main data module on the program's shared connection (the search
// dialog reads it), the search dialog answered, and a small school.
#include "../grades/ApoioNotas.h"
#include "ApoioConsulta.h"
#include "ApoioImpressao.h"
#include "BancoTeste.h"
#include "Consulta.h"
#include "Contexto.h"
#include "Dataset.h"
#include "Dm_Base.h"
#include "Mensagens.h"

#include <QAbstractButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTimer>
#include <QtTest/QTest>
#include <memory>

namespace ApoioRegistrosAula {

using ApoioNotas::executa;
using ApoioNotas::linhas;

inline const QString kConexao = QStringLiteral("ADConnection");

// The database of the test program; each test starts from the state the setup scripts leave, with
// the school below, the data module made again and the working context of a user of `tipo`.
struct Base
{
    std::unique_ptr<BancoTeste> banco;
    std::unique_ptr<TDm_Base> dm;

    void abre() { banco = std::make_unique<BancoTeste>(); }
    void fecha()
    {
        encerra();
        banco.reset();
    }
    bool prepara(const QString &tipo = QStringLiteral("A"), const QString &professor = QString())
    {
        TContextoTrabalho &c = Contexto();
        c.reinicia();
        c.AnoBase = 2026;
        c.TipoUsuario = tipo;
        c.ProfessorVinculado = professor;
        Dataset::defineSomenteLeituraGeral(tipo == QLatin1String("V"));
        banco->esvaziaTabelas();
        banco->outraConexao(kConexao);
        dm = std::make_unique<TDm_Base>(kConexao);
        Dm_Base = dm.get();
        return escola();
    }
    void encerra()
    {
        delete F_Consulta;
        F_Consulta = nullptr;
        dm.reset();
        Conexao::fechaCompanheiras(kConexao);
        QSqlDatabase::removeDatabase(kConexao);
        Dataset::defineSomenteLeituraGeral(false);
    }
    QString texto(const QString &sql) const { return banco->valor(sql).toString(); }
    int numero(const QString &sql) const { return banco->valor(sql).toInt(); }
    QStringList linhas(const QString &sql) const { return ApoioNotas::linhas(*banco, sql); }

    // Year 2026: classes 000001 "6º ANO A" and 000002 "7º ANO B" (both open that year);
    // MATEMÁTICA (000001) and HISTÓRIA (000002) in the curriculum of 6º ANO A, ARTES (000003) in
    // that of 7º ANO B; teachers 000001 ANA SOUZA (MATEMÁTICA of 6º ANO A in 2026; HISTÓRIA of
    // it in 2025 only) and 000002 BRUNO LIMA (ARTES of 7º ANO B); students 000001 CARLA DIAS and
    // 000002 DANIEL REIS enrolled in 6º ANO A, 000003 EDUARDA LIMA in 7º ANO B, 000004 FELIPE
    // MOTA not enrolled; the school record names the school and its director.
    bool escola() const
    {
        return executa(
            *banco,
            {QStringLiteral(
                 "insert into tturma (Codigo, Descricao) values ('000001', '6º ANO A'), ('000002', '7º ANO B')"),
             QStringLiteral("insert into tturmaano (ano, turma, turno) values (2026, '000001', 'Manhã'), "
                            "(2026, '000002', 'Tarde')"),
             QStringLiteral("insert into tdisciplina (Codigo, Disciplina) values ('000001', 'MATEMÁTICA'), "
                            "('000002', 'HISTÓRIA'), ('000003', 'ARTES')"),
             QStringLiteral("insert into titemturma (Turma, Disciplina, Disciplina1) values "
                            "('000001', '000001', 'MATEMÁTICA'), ('000001', '000002', 'HISTÓRIA'), "
                            "('000002', '000003', 'ARTES')"),
             QStringLiteral("insert into tprofessor (Codigo, Professor) values ('000001', 'ANA SOUZA'), "
                            "('000002', 'BRUNO LIMA')"),
             QStringLiteral("insert into tprofessorturmas (CodProfessor, CodTurma, CodDisciplina, ano) values "
                            "('000001', '000001', '000001', 2026), ('000001', '000001', '000002', 2025), "
                            "('000002', '000002', '000003', 2026)"),
             QStringLiteral("insert into taluno (Codigo, Aluno) values ('000001', 'CARLA DIAS'), "
                            "('000002', 'DANIEL REIS'), ('000003', 'EDUARDA LIMA'), ('000004', 'FELIPE MOTA')"),
             QStringLiteral("insert into tmatricula1 (Aluno, Aluno1, Turma, Turma1, Ano) values "
                            "('000001', 'CARLA DIAS', '000001', '6º ANO A', 2026), "
                            "('000002', 'DANIEL REIS', '000001', '6º ANO A', 2026), "
                            "('000003', 'EDUARDA LIMA', '000002', '7º ANO B', 2026), "
                            "('000001', 'CARLA DIAS', '000002', '5º ANO C', 2025)"),
             QStringLiteral("update tempresa set Empresa = 'ESCOLA MUNICIPAL RIO AZUL', Cabecalho1 = 'PREFEITURA "
                            "MUNICIPAL', Cabecalho2 = 'SECRETARIA DE EDUCAÇÃO', Diretor = 'MARTA PEREIRA'")});
    }
};

// The texts of a column of a grid, top to bottom.
inline QStringList coluna(const QTableView *g, int c)
{
    QStringList r;
    for (int i = 0; i < g->model()->rowCount(); ++i)
        r << g->model()->index(i, c).data().toString();
    return r;
}

} // namespace ApoioRegistrosAula
