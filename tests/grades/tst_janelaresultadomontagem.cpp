// The year-end results for class assembly against the server: a reference year's grade rows,
// curricula, exemptions, statuses, council decisions and thresholds read for the whole year,
// the list by series and name, and the window's "Gerar" and "Exportar" through its buttons,
// with the working year's thresholds left as they were.
#include "ApoioNotas.h"
#include "ApoioPlanilha.h"
#include "JanelaResultadoMontagem.h"
#include "Mensagens.h"
#include "Planilha.h"

#include <QDir>
#include <QFileInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <memory>

using namespace ApoioNotas;

namespace {

const QString ConexaoTeste = QStringLiteral("grade_resultamonta");

// A row of the result list as "code/name/location/before/after/result".
QString textoLinha(const QVariantMap &l)
{
    QStringList c;
    for (const char *campo : {"aluno", "aluno1", "Localizacao", "serie_a", "serie", "situacao"})
        c << l.value(QString::fromLatin1(campo)).toString();
    return c.join(u'/');
}

// The reference year 2023 (pass mark 5.0, final exam 5.0) of a school whose working year 2024
// has a pass mark of 7.0. Classes: 1º ANO A (MATEMÁTICA, ARTES which fails nobody, PORTUGUÊS),
// 2º ANO B (13 subjects, the 13th last in order), 9º ANO C and EJA I (MATEMÁTICA).
const QStringList Escola2023{
    "update tempresa set Media = 6, NotaProvaFinal = 6",
    "insert into tanounidade (Ano, Media, NotaProvaFinal, Un1DE) values (2023, 5, 5, '2023-02-01'), "
    "(2024, 7, 7, '2024-02-01')",
    "insert into tturma (Codigo, Descricao, Grau, Turma, Serie) values ('000003', '9º ANO C', '01', '9C', '009'), "
    "('000004', 'EJA I', '01', 'EJ', '010')",
    "insert into tdisciplina (Codigo, Disciplina, Abreviatura, Reprova, Sequencia) select lpad(seq, 6, '0'), "
    "concat('DISCIPLINA ', seq), concat('D', seq), 'S', char(64 + seq) from seq_4_to_13",
    "insert into titemturma (Turma, Disciplina) values ('000001', '000001'), ('000001', '000002'), "
    "('000001', '000003'), ('000003', '000001'), ('000004', '000001')",
    "insert into titemturma (Turma, Disciplina) select '000002', lpad(seq, 6, '0') from seq_1_to_13",
    "insert into taluno (Codigo, Aluno) values ('000005', 'EDUARDO'), ('000006', 'FABIO'), ('000007', 'GABI'), "
    "('000008', 'HELENA'), ('000009', 'IVO'), ('000010', 'JOANA'), ('000011', 'KLEBER')",
    "update taluno set Localizacao = if(Codigo = '000002', 'R', 'U')",
    "update taluno set Dispensa01 = '000003' where Codigo = '000001'",
    "update taluno set Dispensa02 = '000001' where Codigo = '000005'",
    "update taluno set alespecial = 'S' where Codigo = '000010'",
    "insert into tmatricula1 (Aluno, Turma, Ano) values ('000001', '000001', 2023), ('000002', '000001', 2023), "
    "('000003', '000001', 2023), ('000004', '000002', 2023), ('000005', '000001', 2023), "
    "('000006', '000001', 2023), ('000007', '000001', 2023), ('000008', '000003', 2023), "
    "('000009', '000004', 2023), ('000010', '000001', 2023), ('000011', '000001', 2023), "
    "('000001', '000002', 2022)",
    "insert into tnota (Ano, Aluno, Turma, Diciplina, Nota1, Nota2, Nota3, Nota4, Nota5, ProvaFinal, F1, F2) values "
    // ANA: 4.96 shows as 5.0 and passes; ARTES fails nobody; PORTUGUÊS is exempt
    "(2023, '000001', '000001', '000001', 4.96, 4.96, 4.96, 4.96, 4.96, null, 2, null), "
    "(2023, '000001', '000001', '000002', 2, 2, 2, 2, 2, null, 1, null), "
    "(2023, '000001', '000001', '000003', 3, 3, 3, 3, 3, null, null, 4), "
    // a row of another year is not read
    "(2022, '000001', '000002', '000001', 1, 1, 1, 1, 1, null, 9, 9), "
    // BRUNO: 4.94 shows as 4.9 and fails
    "(2023, '000002', '000001', '000001', 4.94, 4.94, 4.94, 4.94, 4.94, null, null, null), "
    "(2023, '000002', '000001', '000003', 8, 8, 8, 8, 8, null, null, null), "
    // CARLA: no MATEMÁTICA row
    "(2023, '000003', '000001', '000002', 9, 9, 9, 9, 9, null, null, null), "
    "(2023, '000003', '000001', '000003', 9, 9, 9, 9, 9, null, null, null), "
    // EDUARDO: exempt from MATEMÁTICA, whose council mark then shows
    "(2023, '000005', '000001', '000001', 8, 8, 8, 8, 8, null, null, null), "
    "(2023, '000005', '000001', '000003', 7, 7, 7, 7, 7, null, null, null), "
    "(2023, '000006', '000001', '000001', 7, 7, 7, 7, 7, null, null, null), "
    "(2023, '000006', '000001', '000003', 7, 7, 7, 7, 7, null, null, null), "
    "(2023, '000007', '000001', '000001', 7, 7, 7, 7, 7, null, null, null), "
    "(2023, '000007', '000001', '000003', 7, 7, 7, 7, 7, null, null, null), "
    "(2023, '000008', '000003', '000001', 8, 8, 8, 8, 8, null, null, null), "
    "(2023, '000009', '000004', '000001', 2, 2, 2, 2, 2, null, null, null), "
    // JOANA fails every subject but is a special-needs student
    "(2023, '000010', '000001', '000001', 1, 1, 1, 1, 1, null, null, null), "
    "(2023, '000010', '000001', '000003', 1, 1, 1, 1, 1, null, null, null), "
    // KLEBER: a final exam of 6 gives its own mark; one of 0 keeps the average of 3
    "(2023, '000011', '000001', '000001', 3, 3, 3, 3, 3, 6, null, null), "
    "(2023, '000011', '000001', '000003', 3, 3, 3, 3, 3, 0, null, null)",
    // DANIEL: 6 in the first 12 subjects, 1 in the 13th
    "insert into tnota (Ano, Aluno, Turma, Diciplina, Nota1, Nota2, Nota3, Nota4, Nota5) select 2023, '000004', "
    "'000002', lpad(seq, 6, '0'), if(seq = 13, 1, 6), if(seq = 13, 1, 6), if(seq = 13, 1, 6), if(seq = 13, 1, 6), "
    "if(seq = 13, 1, 6) from seq_1_to_13",
    "insert into tconceitos (Ano, Aluno, Disciplina, Situacao, Conceito1) values (2023, '000005', '000001', 'APR', 4)",
    // FABIO transferred and back (the latest row counts); GABI transferred
    "insert into tsituacao (Aluno, Ano, data, Ativo) values ('000006', 2023, '2023-04-01', 'T'), "
    "('000006', 2023, '2023-08-01', 'A'), ('000007', 2023, '2023-02-01', 'A'), ('000007', 2023, '2023-05-01', 'T')",
};

// The listed students, by series after and name.
const QStringList Lista2023{
    "000002/BRUNO/R/1/1/REPROVADO(A)",        "000011/KLEBER/U/1/1/REPROVADO(A)",
    "000001/ANA/U/1/2/APROVADO(A)",           "000005/EDUARDO/U/1/2/APR CONSELHO CLASSE",
    "000006/FABIO/U/1/2/APROVADO(A)",         "000010/JOANA/U/1/2/APROVADO(A)",
    "000004/DANIEL/U/2/3/APROVADO(A)",
};

} // namespace

class TesteResultaMonta : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void leituraDoAno();
    void anoSemParametros();
    void geraEExporta();

private:
    std::unique_ptr<BancoTeste> m_banco;
};

void TesteResultaMonta::initTestCase()
{
    m_banco = std::make_unique<BancoTeste>();
    m_banco->outraConexao(ConexaoTeste);
    Contexto().reinicia();
    Contexto().AnoBase = 2024;
    Contexto().MediaAno = 7.0;
    Contexto().NotaProvaFinalAno = 7.0;
    QVERIFY(escola(*m_banco));
    QVERIFY(executa(*m_banco, Escola2023));
}

void TesteResultaMonta::cleanupTestCase()
{
    Planilha::defineAbridor({});
    m_banco.reset();
    QSqlDatabase::removeDatabase(ConexaoTeste);
}

// Every enrolment's work row (subject cells in curriculum order, absences, result) and the list.
void TesteResultaMonta::leituraDoAno()
{
    const ResultadoMontagemAno r = ResultadosMontagem(m_banco->db(), 2023);
    QVERIFY(r.ok);
    QStringList trabalho;
    for (const TrabalhoMontagem &t : r.trabalho)
        trabalho << QStringLiteral("%1 %2 [%3] %4 %5").arg(t.aluno, t.aluno1, t.disciplinas.join(u'|')).arg(t.faltas).arg(t.resultado);
    const QString seis = QStringList(12, QStringLiteral("6.0")).join(u'|');
    QCOMPARE(trabalho, QStringList({
                           "000001 ANA [5.0|2.0|DIS] 7 APROVADO(A)",
                           "000002 BRUNO [4.9||8.0] 0 REPROVADO(A)",
                           "000003 CARLA [N/C|9.0|9.0] 0 FALTA NOTA",
                           "000004 DANIEL [" + seis + "] 0 APROVADO(A)",
                           "000005 EDUARDO [4.0||7.0] 0 APR CONSELHO CLASSE",
                           "000006 FABIO [7.0||7.0] 0 APROVADO(A)",
                           "000007 GABI [7.0||7.0] 0 TRANSFERIDO(A)",
                           "000008 HELENA [8.0] 0 APROVADO(A)",
                           "000009 IVO [2.0] 0 REPROVADO(A)",
                           "000010 JOANA [1.0||1.0] 0 APROVADO(A)",
                           "000011 KLEBER [6.0||3.0] 0 REPROVADO(A)",
                       }));
    QStringList lista;
    for (const QVariantMap &l : r.lista)
        lista << textoLinha(l);
    QCOMPARE(lista, Lista2023);

    // a year without enrolments lists nothing
    const ResultadoMontagemAno vazio = ResultadosMontagem(m_banco->db(), 2019);
    QVERIFY(vazio.ok);
    QVERIFY(vazio.trabalho.isEmpty());
    QVERIFY(vazio.lista.isEmpty());
}

// A reference year without its settings row is judged by the school record's marks (6.0).
void TesteResultaMonta::anoSemParametros()
{
    QVERIFY(executa(*m_banco, {"insert into tmatricula1 (Aluno, Turma, Ano) values ('000001', '000003', 2021), "
                               "('000002', '000003', 2021)",
                               "insert into tnota (Ano, Aluno, Turma, Diciplina, Nota1, Nota2, Nota3, Nota4, Nota5) "
                               "values (2021, '000001', '000003', '000001', 6, 6, 6, 6, 6), "
                               "(2021, '000002', '000003', '000001', 5.5, 5.5, 5.5, 5.5, 5.5)"}));
    const ResultadoMontagemAno r = ResultadosMontagem(m_banco->db(), 2021);
    QVERIFY(r.ok);
    QStringList resultados;
    for (const TrabalhoMontagem &t : r.trabalho)
        resultados << t.aluno1 + u' ' + t.resultado;
    QCOMPARE(resultados, QStringList({"ANA APROVADO(A)", "BRUNO REPROVADO(A)"}));
    QVERIFY(executa(*m_banco, {"delete from tmatricula1 where Ano = 2021", "delete from tnota where Ano = 2021"}));
}

void TesteResultaMonta::geraEExporta()
{
    QStringList abertos;
    Planilha::defineAbridor([&abertos](const QString &a) {
        abertos << a;
        return true;
    });
    TF_resultaMonta w(nullptr, ConexaoTeste);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.windowTitle(), QStringLiteral("Resultados de aprovação / reprovação"));
    QCOMPARE(w.SpAno->value(), 2024);
    Mensagens::Gravador msgs;
    QTest::mouseClick(w.BtExportar, Qt::LeftButton);
    QCOMPARE(msgs.textos(), QStringList{"Nenhum registro para apresentar!"});

    w.SpAno->setValue(2023);
    QTest::mouseClick(w.BtGerar, Qt::LeftButton);
    QCOMPARE(msgs.textos(), QStringList{"Nenhum registro para apresentar!"});
    QStringList lista;
    for (const QVariantMap &l : w.resultados())
        lista << textoLinha(l);
    QCOMPARE(lista, Lista2023);
    // the grid shows the list in its columns: code, name, location, series before and after, result
    QCOMPARE(w.Grade->rowCount(), Lista2023.size());
    for (int i = 0; i < w.Grade->rowCount(); ++i) {
        QStringList c;
        for (int col = 0; col < 6; ++col)
            c << w.Grade->item(i, col)->text();
        const QStringList e = Lista2023[i].split(u'/');
        QCOMPARE(c, QStringList({e[0], e[1], e[2], e[3], e[4], e[5]}));
    }
    QCOMPARE(w.ProgressBar1->value(), w.ProgressBar1->maximum());
    QCOMPARE(w.ProgressBar1->maximum(), 11);
    // the run is over: the buttons are back, no wait window is left, the working year's marks stay
    QVERIFY(w.BtGerar->isEnabled());
    QVERIFY(w.BtFechar->isEnabled());
    QVERIFY(!w.emExecucao());
    QCOMPARE(Contexto().MediaAno, 7.0);
    QCOMPARE(Contexto().NotaProvaFinalAno, 7.0);
    QCOMPARE(Contexto().AnoBase, 2024);

    // generating again gives the same list (nothing is added to the previous run's rows)
    QTest::mouseClick(w.BtGerar, Qt::LeftButton);
    QCOMPARE(w.resultados().size(), Lista2023.size());
    QCOMPARE(w.Grade->rowCount(), Lista2023.size());

    QTemporaryDir dir;
    w.PastaExportacao = dir.filePath(QStringLiteral("exportadas"));
    msgs.limpa();
    QTest::mouseClick(w.BtExportar, Qt::LeftButton);
    QCOMPARE(msgs.textos(), QStringList());
    QCOMPARE(abertos, QStringList{w.arquivoExportado()});
    QCOMPARE(QFileInfo(w.arquivoExportado()).absolutePath(), QDir(w.PastaExportacao).absolutePath());
    const PlanilhaLida p(w.arquivoExportado());
    QVERIFY2(p.ok(), qPrintable(p.erro));
    QCOMPARE(p.texto("A1"), QStringLiteral("RELAÇÃO COM APROVAÇÃO/REPROVAÇÃO"));
    QCOMPARE(QStringList({p.texto("A2"), p.texto("B2"), p.texto("C2"), p.texto("D2"), p.texto("E2"), p.texto("F2")}),
             QStringList({"CÓDIGO", "NOME DO ALUNO", "U/R", "SITUAÇÃO", "SÉRIE ANTES", "SÉRIE ATUAL"}));
    for (int i = 0; i < Lista2023.size(); ++i) {
        const QString n = QString::number(i + 3);
        const QStringList e = Lista2023[i].split(u'/');
        QCOMPARE(QStringList({p.texto("A" + n), p.texto("B" + n), p.texto("C" + n), p.texto("D" + n), p.texto("E" + n),
                              p.texto("F" + n)}),
                 QStringList({e[0], e[1], e[2], e[5], e[3], e[4]}));
        QCOMPARE(p.celula("A" + n).tipo, QStringLiteral("s"));
        QCOMPARE(p.celula("B" + n).tipo, QStringLiteral("s"));
        QCOMPARE(p.celula("E" + n).tipo, QString());
    }
    QVERIFY(p.texto("A" + QString::number(Lista2023.size() + 3)).isEmpty());

    // without a program to open it, the user is told where the file is
    Planilha::defineAbridor([](const QString &) { return false; });
    QTest::mouseClick(w.BtExportar, Qt::LeftButton);
    QCOMPARE(msgs.textos(), QStringList{"Planilha gravada em " + QDir::toNativeSeparators(w.arquivoExportado())});
    QVERIFY(QFileInfo::exists(w.arquivoExportado()));
    msgs.limpa();
    Planilha::defineAbridor([&abertos](const QString &a) {
        abertos << a;
        return true;
    });

    // a file that cannot be written: the reason, and nothing opened
    abertos.clear();
    QFile bloqueio(dir.filePath(QStringLiteral("arquivo")));
    QVERIFY(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    w.PastaExportacao = bloqueio.fileName();
    QTest::mouseClick(w.BtExportar, Qt::LeftButton);
    QCOMPARE(msgs.textos().size(), 1);
    QVERIFY(msgs.ultimo().startsWith(QStringLiteral("Não foi possivel gerar o relatório")));
    QVERIFY(abertos.isEmpty());
}

QTEST_MAIN(TesteResultaMonta)
#include "tst_janelaresultadomontagem.moc"
