// The transcript's routines against the server: the year builder (result rows made again from
// the grade book, one transcript row per subject, found again on a rebuild), its transaction,
// the clean-up of incomplete rows, the transcript data module, and a student-code change that
// carries the transcript with it.
#include "AlteraCodigoAluno.h"
#include "ApoioHistorico.h"
#include "Dataset.h"
#include "Dm_Historico.h"
#include "MontaHistorico.h"

#include <QtTest/QTest>
#include <memory>

using namespace ApoioHistorico;

class TesteMontaHistorico : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void montaAno_data();
    void montaAno();
    void segundaMontagem();
    void anoSemNotas();
    void falhaDesfazTudo();
    void limpeza();
    void somenteLeitura();
    void moduloDoHistorico();
    void codigoNovoDoAluno();

private:
    QSqlDatabase db() const { return m_banco->db(); }
    std::unique_ptr<BancoTeste> m_banco;
};

void TesteMontaHistorico::initTestCase()
{
    m_banco = std::make_unique<BancoTeste>();
    Contexto().reinicia();
}

void TesteMontaHistorico::init()
{
    m_banco->esvaziaTabelas();
    Dataset::defineSomenteLeituraGeral(false);
    QVERIFY(escola(*m_banco));
}

void TesteMontaHistorico::cleanupTestCase() { m_banco.reset(); }

// One grade row of MATEMÁTICA built into the transcript: the mark in the column group of the
// series code, the course system of the student in C1..C9, the school header.
void TesteMontaHistorico::montaAno_data()
{
    QTest::addColumn<QString>("aluno");
    QTest::addColumn<int>("ano");
    QTest::addColumn<QString>("serie");       // tnota.Serie
    QTest::addColumn<QString>("notas");
    QTest::addColumn<QString>("provaFinal");
    QTest::addColumn<QString>("codigo");      // thistorico1.Serie
    QTest::addColumn<QString>("marca");       // Serie{k}, "" when the code has no group
    QTest::addColumn<QString>("sistema");     // C1..C9
    QTest::addColumn<QString>("medias");      // tresultado MediaParcial/MediaFinal

    // the averages of grade entry: the marks present, 7.5
    QTest::newRow("notas 6 7 8 9 e uma vazia") << "000001" << 2023 << "000001" << "6,7,8,9," << "" << "000006" << "7.5"
                                               << "8" << "7.5/7.5";
    QTest::newRow("prova final 6.0") << "000001" << 2023 << "000001" << "2,2,2,2,2" << "6" << "000006" << "6.0" << "8"
                                     << "2/6";
    QTest::newRow("prova final 0") << "000001" << 2023 << "000001" << "6,7,8,9," << "0" << "000006" << "7.5" << "8"
                                   << "7.5/7.5";
    QTest::newRow("sem notas") << "000001" << 2023 << "000001" << "" << "" << "000006" << "0.0" << "8" << "0/0";
    QTest::newRow("sistema de nove anos") << "000002" << 2023 << "000001" << "6,7,8,9," << "" << "000006" << "7.5"
                                          << "9" << "7.5/7.5";
    QTest::newRow("sistema vazio") << "000003" << 2023 << "000001" << "6,7,8,9," << "" << "000006" << "7.5" << "0"
                                   << "7.5/7.5";
    QTest::newRow("aluno fora do cadastro") << "000009" << 2023 << "000001" << "6,7,8,9," << "" << "000006" << "7.5"
                                            << "9" << "7.5/7.5";
    QTest::newRow("série sem dígito") << "000001" << 2023 << "000002" << "6,7,8,9," << "" << "00000E" << "" << "8"
                                      << "7.5/7.5";
    QTest::newRow("série fora do cadastro") << "000001" << 2023 << "000099" << "6,7,8,9," << "" << "000000" << ""
                                            << "8" << "7.5/7.5";
    // a year without settings calculates no averages: only a final exam gives a mark
    QTest::newRow("ano sem parâmetros") << "000001" << 2022 << "000001" << "6,7,8,9," << "" << "000006" << "0.0" << "8"
                                        << "null/null";
    QTest::newRow("ano sem parâmetros, prova final") << "000001" << 2022 << "000001" << "6,7,8,9," << "6.5" << "000006"
                                                     << "6.5" << "8" << "null/6.5";
}

void TesteMontaHistorico::montaAno()
{
    QFETCH(QString, aluno);
    QFETCH(int, ano);
    QFETCH(QString, serie);
    QFETCH(QString, notas);
    QFETCH(QString, provaFinal);
    QFETCH(QString, codigo);
    QFETCH(QString, marca);
    QFETCH(QString, sistema);
    QFETCH(QString, medias);
    QVERIFY(nota(*m_banco, aluno, QStringLiteral("000001"), notas, provaFinal, ano, serie));
    Contexto().DiasLetivosAno = 150;

    const MontagemHistorico m = MontaAnoHistorico(db(), ano, aluno);
    QVERIFY2(m.ok, qPrintable(m.erro));
    QCOMPARE(m.linhas, 1);
    // the builder leaves the year settings of the context alone
    QCOMPARE(Contexto().DiasLetivosAno, 150);

    QCOMPARE(linhas(*m_banco, QStringLiteral("select MediaParcial, MediaFinal, HorasAnual, Faltas, Resultado, "
                                             "Disciplina from tresultado")),
             QStringList{medias + QStringLiteral("/80/3/null/000001")});
    const QStringList h = linhas(*m_banco, QStringLiteral("select Serie, Ano, Estabelecimento, Cidade, Estado, Aluno, "
                                                          "Disciplina, Disciplina1, DiasLetivos, Faltas, Resultado, "
                                                          "Modalidade from thistorico1"));
    QCOMPARE(h, QStringList{codigo + u'/' + QString::number(ano) + u'/' + Escola + QStringLiteral("/VILA NOVA/PE/")
                            + aluno + QStringLiteral("/000001/MATEMÁTICA/198/3/null/null")});
    QCOMPARE(m_banco->valor(QStringLiteral("select concat_ws('/', C1, C2, C3, C4, C5, C6, C7, C8, C9) from thistorico1"))
                 .toString(),
             QStringList(9, sistema).join(u'/'));
    // the mark, hours and absences only in the group of the code
    QStringList grupos;
    for (int k = 1; k <= 9; ++k)
        grupos << QStringLiteral("concat_ws(':', Serie%1, CH%1, F%1, AD%1)").arg(k);
    QStringList esperado(9, QString());
    if (!marca.isEmpty())
        esperado[codigo.right(1).toInt() - 1] = marca + QStringLiteral(":80:3");
    QCOMPARE(m_banco->valor(QStringLiteral("select concat_ws('|', ") + grupos.join(u',')
                            + QStringLiteral(") from thistorico1"))
                 .toString(),
             esperado.join(u'|'));
    QCOMPARE(m_banco->valor(QStringLiteral("select concat_ws('', EJA1, EJA5, CHE1, CE1) from thistorico1")).toString(),
             QString());
}

// A second build finds the rows again: no duplicate, the marks and the school header renewed,
// the result typed in the year header kept (also on a subject new to the year), the columns the
// builder does not set kept, another school's row of the same year untouched.
void TesteMontaHistorico::segundaMontagem()
{
    QVERIFY(nota(*m_banco, QStringLiteral("000001"), QStringLiteral("000001"), QStringLiteral("6,7,8,9,")));
    QVERIFY(nota(*m_banco, QStringLiteral("000001"), QStringLiteral("000002"), QStringLiteral("5,5,5,5,")));
    QVERIFY(MontaAnoHistorico(db(), 2023, QStringLiteral("000001")).ok);
    QVERIFY(executa(
        *m_banco,
        {QStringLiteral("update thistorico1 set Resultado = 'Aprovado(a)', DiasLetivos = 100, AD6 = 40, Modalidade = 'S'"),
         QStringLiteral("update tnota set Nota1 = 10 where Diciplina = '000001'"),
         QStringLiteral("insert into thistorico1 (Serie, Ano, Estabelecimento, Aluno, Disciplina, Serie6, C6, Resultado) "
                        "values ('000006', 2023, 'ESCOLA ESTADUAL', '000001', '000001', '9.0', 8, 'Reprovado(a)')")}));
    QVERIFY(nota(*m_banco, QStringLiteral("000001"), QStringLiteral("000003"), QStringLiteral("4,4,4,4,")));

    const MontagemHistorico m = MontaAnoHistorico(db(), 2023, QStringLiteral("000001"));
    QVERIFY2(m.ok, qPrintable(m.erro));
    QCOMPARE(m.linhas, 3);
    QCOMPARE(linhas(*m_banco, QStringLiteral("select Disciplina, Estabelecimento, Serie6, DiasLetivos, Resultado, AD6, "
                                             "Modalidade from thistorico1 order by Estabelecimento, Disciplina")),
             (QStringList{"000001/ESCOLA ESTADUAL/9.0/null/Reprovado(a)/null/null",
                          "000001/ESCOLA MUNICIPAL AURORA/8.5/198/Aprovado(a)/40/S",
                          "000002/ESCOLA MUNICIPAL AURORA/5.0/198/Aprovado(a)/40/S",
                          "000003/ESCOLA MUNICIPAL AURORA/4.0/198/Aprovado(a)/null/null"}));
    QCOMPARE(m_banco->valor(QStringLiteral("select count(*) from tresultado")).toInt(), 3);
}

// A year without grade rows: the student's result rows of that year go, nothing is written,
// the other years' and students' result rows stay.
void TesteMontaHistorico::anoSemNotas()
{
    QVERIFY(executa(*m_banco, {QStringLiteral("insert into tresultado (Ano, Aluno, Disciplina) values (2023, '000001', "
                                              "'000001'), (2022, '000001', '000001'), (2023, '000002', '000001')")}));
    const MontagemHistorico m = MontaAnoHistorico(db(), 2023, QStringLiteral("000001"));
    QVERIFY2(m.ok, qPrintable(m.erro));
    QCOMPARE(m.linhas, 0);
    QCOMPARE(linhas(*m_banco, QStringLiteral("select Ano, Aluno from tresultado order by Ano, Aluno")),
             (QStringList{"2022/000001", "2023/000002"}));
    QCOMPARE(m_banco->valor(QStringLiteral("select count(*) from thistorico1")).toInt(), 0);
}

// A write refused on the last subject: the result rows deleted at the start come back, the
// rows already written are undone, and the database's message is handed over.
void TesteMontaHistorico::falhaDesfazTudo()
{
    for (const char *d : {"000001", "000002", "000003"})
        QVERIFY(nota(*m_banco, QStringLiteral("000001"), QString::fromLatin1(d), QStringLiteral("6,7,8,9,")));
    QVERIFY(executa(
        *m_banco,
        {QStringLiteral("insert into tresultado (Ano, Aluno, Disciplina, MediaFinal) values (2023, '000001', '000001', 3)"),
         QStringLiteral("insert into thistorico1 (Serie, Ano, Estabelecimento, Aluno, Disciplina, Serie6) values "
                        "('000006', 2023, 'ESCOLA MUNICIPAL AURORA', '000001', '000001', '3.0')"),
         QStringLiteral("create trigger recusa_ciencias before insert on thistorico1 for each row "
                        "if new.Disciplina = '000003' then signal sqlstate '45000' set message_text = 'recusado no teste'; "
                        "end if")}));
    const QString sqlResultado = QStringLiteral("select Ano, Aluno, Disciplina, MediaFinal from tresultado");
    const QString sqlHistorico = QStringLiteral("select codigo, Disciplina, Serie6, Faltas from thistorico1");
    const QStringList resultadoAntes = linhas(*m_banco, sqlResultado), historicoAntes = linhas(*m_banco, sqlHistorico);

    const MontagemHistorico m = MontaAnoHistorico(db(), 2023, QStringLiteral("000001"));
    QVERIFY(!m.ok);
    QVERIFY2(m.erro.contains(QStringLiteral("recusado no teste")), qPrintable(m.erro));
    QCOMPARE(linhas(*m_banco, sqlResultado), resultadoAntes);
    QCOMPARE(linhas(*m_banco, sqlHistorico), historicoAntes);
}

// The three kinds of incomplete rows go, complete rows stay; each statement runs on its own,
// so one refused does not keep the others from running.
void TesteMontaHistorico::limpeza()
{
    const QString insere = QStringLiteral("insert into thistorico1 (Aluno, Estabelecimento, Ano, Disciplina) values "
                                          "(null, 'ESCOLA', 2023, 'SEMALU'), ('000001', null, 2023, 'SEMESC'), "
                                          "('000001', 'ESCOLA', 0, 'ANOZER'), ('000001', 'ESCOLA', 2023, 'INTEIR'), "
                                          "('000001', 'ESCOLA', null, 'ANONUL')");
    QVERIFY(m_banco->exec(insere));
    LimpaHistoricoIncompleto(db());
    QCOMPARE(linhas(*m_banco, QStringLiteral("select Disciplina from thistorico1 order by Disciplina")),
             (QStringList{"ANONUL", "INTEIR"}));

    QVERIFY(m_banco->exec(QStringLiteral("delete from thistorico1")));
    QVERIFY(m_banco->exec(insere));
    QVERIFY(m_banco->exec(QStringLiteral("create trigger recusa_sem_aluno before delete on thistorico1 for each row "
                                         "if old.Aluno is null then signal sqlstate '45000' set message_text = 'não'; "
                                         "end if")));
    LimpaHistoricoIncompleto(db());
    QCOMPARE(linhas(*m_banco, QStringLiteral("select Disciplina from thistorico1 order by Disciplina")),
             (QStringList{"ANONUL", "INTEIR", "SEMALU"}));
}

// A user who may change nothing: no clean-up, no build.
void TesteMontaHistorico::somenteLeitura()
{
    QVERIFY(nota(*m_banco, QStringLiteral("000001"), QStringLiteral("000001"), QStringLiteral("6,7,8,9,")));
    QVERIFY(m_banco->exec(QStringLiteral("insert into thistorico1 (Aluno, Ano) values ('000001', 0)")));
    Dataset::defineSomenteLeituraGeral(true);
    LimpaHistoricoIncompleto(db());
    const MontagemHistorico m = MontaAnoHistorico(db(), 2023, QStringLiteral("000001"));
    Dataset::defineSomenteLeituraGeral(false);
    QVERIFY(!m.ok);
    QCOMPARE(m.erro, Dataset::mensagemSomenteLeitura());
    QCOMPARE(m_banco->valor(QStringLiteral("select count(*) from thistorico1")).toInt(), 1);
    QCOMPARE(m_banco->valor(QStringLiteral("select count(*) from tresultado")).toInt(), 0);
}

// The transcript data module opens its seven tables without reading a row.
void TesteMontaHistorico::moduloDoHistorico()
{
    QVERIFY(m_banco->exec(QStringLiteral("insert into thistorico1 (Aluno, Ano, Estabelecimento) values ('000001', 2023, 'E')")));
    TDm_Historico modulo(m_banco->nomeConexao());
    QStringList nomes;
    for (Tabela *t : modulo.tabelas())
        nomes << t->objectName() + u':' + t->nomeTabela();
    QCOMPARE(nomes, (QStringList{"THistorico1:thistorico1", "tEducacaoFisica:teducacaofisica",
                                 "TTransferencia:ttransferencia", "TItensTransferencia:titenstransferencia",
                                 "TMatriculados:tmatricula1", "TNota:tnota", "TResultado:tresultado"}));
    Dataset::zeraContadores();
    QString msg;
    QVERIFY2(AbreTabelasModulos({&modulo}, &msg), qPrintable(msg));
    QCOMPARE(Dataset::contadores().linhasLidas, 0);
    QCOMPARE(modulo.THistorico1->ordem(), QStringLiteral("Aluno;Serie;Ano;Disciplina;Estabelecimento"));
    QCOMPARE(modulo.THistorico1->FieldCount(), 85);
    modulo.THistorico1->First();
    QCOMPARE(modulo.THistorico1->FieldByName(QStringLiteral("Estabelecimento")).AsString(), QStringLiteral("E"));
    QVERIFY(FechaTabelasModulos({&modulo}));
}

// A student-code change moves the transcript rows, physical education, the transfer record and
// its marks to the new code.
void TesteMontaHistorico::codigoNovoDoAluno()
{
    QVERIFY(executa(
        *m_banco,
        {QStringLiteral("insert into thistorico1 (Aluno, Ano, Estabelecimento, Disciplina) values ('000001', 2023, 'E', "
                        "'000001')"),
         QStringLiteral("insert into teducacaofisica (Aluno, Ano, aulas) values ('000001', 2023, 40)"),
         QStringLiteral("insert into ttransferencia (Aluno, Numero, Ano) values ('000001', '000001', 2024)"),
         QStringLiteral("insert into titenstransferencia (Aluno, Disciplina, Unidade1) values ('000001', '000002', '7.0')")}));
    QString erro;
    QVERIFY2(AlteraCodigoAluno(m_banco->nomeConexao(), QStringLiteral("000001"), QStringLiteral("000050"), {}, &erro),
             qPrintable(erro));
    for (const char *t : {"thistorico1", "teducacaofisica", "ttransferencia", "titenstransferencia"})
        QCOMPARE(linhas(*m_banco, QStringLiteral("select distinct Aluno from ") + QLatin1String(t)),
                 QStringList{QStringLiteral("000050")});
}

QTEST_MAIN(TesteMontaHistorico)
#include "tst_montahistorico.moc"
