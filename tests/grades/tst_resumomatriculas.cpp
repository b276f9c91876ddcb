// The enrolment census summary: the census result of a student as a table of cases, the
// counts of a small school worked out by hand (admitted after the census, transfers,
// council approvals, unresolved students, students who left without an enrolment), the
// window's totals and the print with its red final enrolments and total percentages.
#include "ApoioImpressao.h"
#include "ApoioNotas.h"
#include "RegistraNotas.h"
#include "RegistroJanelas.h"
#include "ResumoCenso.h"
#include "ResumoMatriculas.h"

#include <QLabel>
#include <QPrintPreviewDialog>
#include <QTableWidget>
#include <QtTest/QTest>
#include <memory>

using namespace ApoioNotas;

namespace {

const QString ConexaoTeste = QStringLiteral("grade_resumomatriculas");

QString texto(const ResumoCenso::Linha &l)
{
    return QStringLiteral("%1: %2 %3 | %4 %5 | %6 %7 = %8")
        .arg(l.turma)
        .arg(l.matrinicial)
        .arg(l.admitidos)
        .arg(l.desistentes)
        .arg(l.transferidos)
        .arg(l.aprovados)
        .arg(l.reprovados)
        .arg(l.matrfinal());
}

} // namespace

class TesteResumoMatriculas : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void resultadoDoAluno_data();
    void resultadoDoAluno();
    void porcentagens();
    void contagensDaEscola();
    void janelaEImpressao();

private:
    std::unique_ptr<BancoTeste> m_banco;
};

void TesteResumoMatriculas::initTestCase()
{
    m_banco = std::make_unique<BancoTeste>();
    m_banco->outraConexao(ConexaoTeste);
    Contexto().reinicia();
    Contexto().AnoBase = 2023;
    Contexto().MediaAno = 5.0;
    Contexto().NotaProvaFinalAno = 5.0;
    QVERIFY(escola(*m_banco));
    QVERIFY(executa(
        *m_banco,
        {"update tempresa set datacenso = '2023-03-31'",
         "insert into tanounidade (Ano, Media, NotaProvaFinal, Un1DE) values (2023, 5, 5, '2023-02-01')",
         "insert into tturma (Codigo, Descricao, Grau, Turma, Serie) values ('000003', '3º ANO C', '01', '3C', '003'), ('000004', '4º ANO D', '01', '4D', '004')",
         "insert into tturmaano (ano, turma, turno) values (2023, '000003', 'Manhã')",
         "insert into taluno (Codigo, Aluno, Dispensa01) values ('000005', 'EVA', '000001'), ('000006', 'FABIO', null), "
         "('000007', 'GIL', null), ('000008', 'HELENA', null)",
         // 1º ANO A: MATEMÁTICA and ARTES (nobody fails); 2º ANO B: MATEMÁTICA and PORTUGUÊS
         "insert into titemturma (Turma, Disciplina) values ('000001', '000001'), ('000001', '000002'), "
         "('000002', '000001'), ('000002', '000003')",
         "insert into tmatricula1 (Codigo, Aluno, Turma, Ano, DataMatricula) values "
         "(1, '000001', '000001', 2023, '2023-02-01'), (2, '000002', '000001', 2023, '2023-03-31'), "
         "(3, '000003', '000001', 2023, '2023-05-10'), (4, '000004', '000001', 2023, '2023-02-01'), "
         "(5, '000005', '000001', 2023, '2023-02-01'), (6, '000006', '000002', 2023, '2023-01-15'), "
         "(7, '000007', '000002', 2023, '2023-01-15'), (8, '000001', '000002', 2022, '2022-02-01')",
         // ANA passes, BRUNO fails, CARLA (admitted after the census) passes, DANIEL fails but
         // is transferred and approved by the council; EVA only has an exempt subject and one
         // in which nobody fails: unresolved; CARLA's failing PORTUGUÊS is not of her class's
         // curriculum and does not count
         "insert into tnota (Ano, Aluno, Turma, Diciplina, Nota1, Nota2, Nota3, Nota4, Nota5) values "
         "(2023, '000001', '000001', '000001', 6, 6, 6, 6, 6), (2023, '000001', '000001', '000002', 0, 0, 0, 0, 0), "
         "(2023, '000002', '000001', '000001', 2, 2, 2, 2, 2), (2023, '000003', '000001', '000001', 7, 7, 7, 7, 7), "
         "(2023, '000003', '000001', '000003', 1, 1, 1, 1, 1), "
         "(2023, '000004', '000001', '000001', 1, 1, 1, 1, 1), (2023, '000005', '000001', '000001', 1, 1, 1, 1, 1), "
         "(2023, '000005', '000001', '000002', 1, 1, 1, 1, 1), (2023, '000006', '000002', '000003', 8, 8, 8, 8, 8)",
         "insert into tconceitos (Ano, Aluno, Disciplina, Situacao, Conceito1) values "
         "(2023, '000004', '000001', 'APR', 5), (2022, '000002', '000001', 'APR', 5)",
         // FABIO drops out, GIL is suspended; HELENA, without an enrolment of the year, drops out
         // of 4º ANO D (a class not open in the year) and is transferred from 2º ANO B
         "insert into tsituacao (Aluno, Ano, data, Ativo, turma) values "
         "('000004', 2023, '2023-06-01', 'T', '000001'), ('000006', 2023, '2023-06-01', 'E', '000002'), "
         "('000007', 2023, '2023-06-01', 'S', '000002'), ('000008', 2023, '2023-04-01', 'E', '000004'), "
         "('000008', 2023, '2023-05-01', 'T', '000002'), ('000008', 2023, '2023-06-01', 'A', '000001'), "
         "('000008', 2022, '2022-06-01', 'E', '000001')"}));
}

void TesteResumoMatriculas::cleanupTestCase()
{
    m_banco.reset();
    QSqlDatabase::removeDatabase(ConexaoTeste);
}

void TesteResumoMatriculas::resultadoDoAluno_data()
{
    QTest::addColumn<QStringList>("notas");
    QTest::addColumn<QString>("situacao");
    QTest::addColumn<QStringList>("conselho");
    QTest::addColumn<QString>("esperado");
    const QString apr = "APROVADO(A)", rep = "REPROVADO(A)";
    QTest::newRow("sem notas") << QStringList() << "" << QStringList() << "N/R";
    QTest::newRow("aprovado") << QStringList{apr, apr} << "" << QStringList() << apr;
    QTest::newRow("reprovação decide") << QStringList{apr, rep, apr} << "" << QStringList() << rep;
    QTest::newRow("reprovado em minúsculas") << QStringList{"reprovado"} << "" << QStringList() << rep;
    QTest::newRow("resultado vazio") << QStringList{apr, "", rep} << "" << QStringList() << "N/R";
    QTest::newRow("a última decide") << QStringList{"C.CLASSE", apr} << "" << QStringList() << apr;
    QTest::newRow("a última não resolve") << QStringList{apr, "C.CLASSE"} << "" << QStringList() << "N/R";
    QTest::newRow("transferido") << QStringList{apr} << " T " << QStringList() << "TRANSFERIDO(A)";
    QTest::newRow("suspenso") << QStringList{rep} << "S" << QStringList() << "SUSPENSO(A)";
    QTest::newRow("desistente") << QStringList() << "E" << QStringList() << "DESISTENTE";
    QTest::newRow("desligado") << QStringList{apr} << "D" << QStringList() << "DESLIGADO(A)";
    QTest::newRow("falecido não conta") << QStringList{apr} << "F" << QStringList() << apr;
    QTest::newRow("ativo") << QStringList{rep} << "A" << QStringList() << rep;
    QTest::newRow("conselho aprova transferido") << QStringList{rep} << "T" << QStringList{"APR"}
                                                 << "APROVADO(A) POR CONSELHO CLASSE";
    QTest::newRow("conselho com REP não muda") << QStringList{rep} << "" << QStringList{"APR", "REP"} << rep;
    QTest::newRow("rep minúsculo não é REP") << QStringList{rep} << "" << QStringList{"rep"}
                                             << "APROVADO(A) POR CONSELHO CLASSE";
}

void TesteResumoMatriculas::resultadoDoAluno()
{
    QFETCH(QStringList, notas);
    QFETCH(QString, situacao);
    QFETCH(QStringList, conselho);
    QFETCH(QString, esperado);
    QCOMPARE(ResumoCenso::resultado(notas, situacao, conselho), esperado);
}

void TesteResumoMatriculas::porcentagens()
{
    QCOMPARE(ResumoCenso::porcentagem(1, 8), QStringLiteral("12.5%"));
    QCOMPARE(ResumoCenso::porcentagem(2, 3), QStringLiteral("66.7%"));
    QCOMPARE(ResumoCenso::porcentagem(1, 1), QStringLiteral("100.0%"));
    QCOMPARE(ResumoCenso::porcentagem(0, 0), QString());
    QCOMPARE(ResumoCenso::porcentagem(1, -1), QString());
}

void TesteResumoMatriculas::contagensDaEscola()
{
    // matrinicial admitidos | desistentes transferidos | aprovados reprovados = final
    QStringList r;
    for (const ResumoCenso::Linha &l : ResumoMatriculas(ConexaoTeste, 2023, QDate(2023, 3, 31)))
        r << texto(l);
    QCOMPARE(r, QStringList({// ANA BRUNO DANIEL EVA before, CARLA after; ANA CARLA DANIEL pass, BRUNO fails
                             "1º ANO A: 4 1 | 0 0 | 3 1 = 4",
                             // FABIO GIL and HELENA's transfer; FABIO drops out, GIL counts nowhere
                             "2º ANO B: 3 0 | 1 1 | 0 0 = 0",
                             // HELENA's dropout only; 3º ANO C has nothing and is left out
                             "4º ANO D: 1 0 | 1 0 | 0 0 = 0"}));
    // without a census date no enrolment is before or after it
    r.clear();
    for (const ResumoCenso::Linha &l : ResumoMatriculas(ConexaoTeste, 2023, QDate()))
        r << texto(l);
    QCOMPARE(r.first(), QStringLiteral("1º ANO A: 0 0 | 0 0 | 3 1 = 4"));
}

void TesteResumoMatriculas::janelaEImpressao()
{
    RegistroJanelas::limpa();
    RegistraNotas();
    QVERIFY(RegistroJanelas::existe("TF_ResumoMat"));
    RegistroJanelas::limpa();

    TF_ResumoMat w(nullptr, ConexaoTeste);
    w.show();
    QCOMPARE(w.windowTitle(), QStringLiteral("Resumo de Matrículas e Situação Escolar"));
    QCOMPARE(w.LbCenso->text(), QStringLiteral("31/03/2023"));
    QCOMPARE(QStringList({w.LbAntes->text(), w.LbAdmitidos->text(), w.LbAprovados->text(), w.LbDesistentes->text(),
                          w.LbTransferidos->text(), w.LbReprovados->text(), w.LbApos->text()}),
             QStringList({"8", "1", "3", "2", "1", "1", "4"}));
    QCOMPARE(w.Grade->rowCount(), 3);
    QCOMPARE(w.Grade->item(1, 4)->text(), QStringLiteral("33.3%"));
    QCOMPARE(w.Grade->item(0, 7)->text(), QStringLiteral("75.0%"));
    // every count and percentage shows whole (the "%" titles are narrower than "100.0%")
    auto inteiras = [&w] {
        for (int c = 1; c < w.Grade->columnCount(); ++c)
            for (int r = 0; r < w.Grade->rowCount(); ++r)
                if (w.Grade->fontMetrics().horizontalAdvance(w.Grade->item(r, c)->text()) >= w.Grade->columnWidth(c))
                    return false;
        return true;
    };
    QTRY_VERIFY(inteiras());

    auto r = ImpressaoResumoMatriculas(m_banco->db(), w.linhas(), w.dataCenso(), 2023);
    const auto itens = r->itens();
    const auto porId = ApoioImpressao::porId(itens);
    QCOMPARE(porId.value("lbTitulo"), QStringList{"RESUMO DE MATRICULADOS E SITUAÇÃO - CENSO"});
    QCOMPARE(porId.value("dataCenso"), QStringList{"31/03/2023"});
    QCOMPARE(porId.value("turma"), QStringList({"1º ANO A", "2º ANO B", "4º ANO D"}));
    QCOMPARE(porId.value("porcdesist"), QStringList({"0.0%", "33.3%", "100.0%"}));
    QCOMPARE(porId.value("paprov"), QStringList({"75.0%", "", ""}));
    QCOMPARE(porId.value("matrfinal"), QStringList({"4", "0", "0"}));
    // 1º ANO A: 4 + 1 - 0 - 0 is not 4; 2º ANO B: 3 - 1 - 1 is not 0; 4º ANO D: 1 - 1 is 0
    QList<QColor> cores;
    for (const auto &i : ApoioImpressao::comId(itens, "matrfinal"))
        cores << i.cor;
    QCOMPARE(cores, QList<QColor>({Qt::red, Qt::red, Qt::black}));
    // totals: 2 dropouts of 9, 3 approved and 1 failed of 4
    QCOMPARE(QStringList({porId.value("tMatrinicial").value(0), porId.value("tAdmitidos").value(0),
                          porId.value("tDesistentes").value(0), porId.value("tPorcdesist").value(0),
                          porId.value("tTransferidos").value(0), porId.value("tAprovados").value(0),
                          porId.value("tPaprov").value(0), porId.value("tReprovados").value(0),
                          porId.value("tPreprov").value(0), porId.value("tMatrfinal").value(0)}),
             QStringList({"8", "1", "2", "22.2%", "1", "3", "75.0%", "1", "25.0%", "4"}));

    // no approved and no failed student: the total percentages keep "0"
    const auto semFinal = ImpressaoResumoMatriculas(m_banco->db(), w.linhas().mid(1), w.dataCenso(), 2023)->itens();
    const auto p = ApoioImpressao::porId(semFinal);
    QCOMPARE(QStringList({p.value("tPaprov").value(0), p.value("tPreprov").value(0)}), QStringList({"0", "0"}));

    QTest::mouseClick(w.BtImprimir, Qt::LeftButton);
    QVERIFY(w.previa() && w.previa()->isVisible());
    w.previa()->close();
}

QTEST_MAIN(TesteResumoMatriculas)
#include "tst_resumomatriculas.moc"
