#include "ApoioNotas.h"
#include "CamposNotaDataset.h"
#include "Contexto.h"
#include "Dm_Base.h"
#include "Dm_Notas.h"

#include <QtTest/QTest>

using namespace ApoioNotas;

namespace {

// "MediaParcial/MediaFinal/Resultado[/dispensa]" of every row of a dataset, in its order.
QStringList campos(Dataset &ds, bool comDispensa)
{
    QStringList r;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        QString l = ds.FieldByName(QStringLiteral("Diciplina")).AsString() + u' ';
        for (const char *c : {"MediaParcial", "MediaFinal"}) {
            const Campo f = ds.FieldByName(QString::fromLatin1(c));
            l += (f.IsNull() ? QStringLiteral("-") : QString::number(f.AsFloat(), 'f', 2)) + u'/';
        }
        l += ds.FieldByName(QStringLiteral("Resultado")).AsString();
        if (comDispensa)
            l += u'/' + ds.FieldByName(QStringLiteral("dispensa")).AsString();
        r << l;
    }
    return r;
}

} // namespace

class TesteCamposNota : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void variantesDosConjuntos();
    void limiaresEAnoDeTrabalho();
    void umaConsultaPorLote();
};

void TesteCamposNota::init()
{
    Contexto().reinicia();
    Contexto().AnoBase = 2023;
    Contexto().MediaAno = 5.0;
    Contexto().NotaProvaFinalAno = 5.0;
}

// ANA: MATEMÁTICA 7 in period 1 only; ARTES (exempt) with a council decision; a subject out
// of the register with a council decision. The stored MediaParcial 9.99 is never shown.
static bool notasDaAna(const BancoTeste &b)
{
    return escola(b)
           && executa(b, {QStringLiteral("insert into tanounidade (Ano, Media, NotaProvaFinal, Un2DE) values (2023, 9, 9, '2023-05-02')"),
                          QStringLiteral("update taluno set Dispensa02 = '000002' where Codigo = '000001'"),
                          QStringLiteral("insert into tnota (Ano, Aluno, Turma, Diciplina, Sequencia, Nota1, MediaParcial, F1, F2) values "
                                         "(2023, '000001', '000001', '000001', 'A', 7, 9.99, 2, 3), "
                                         "(2023, '000001', '000001', '000002', 'B', 8, 9.99, null, 1), "
                                         "(2023, '000001', '000001', '000009', 'C', 5, 9.99, null, null)"),
                          QStringLiteral("insert into tconceitos (Ano, Aluno, Disciplina, Situacao, Conceito1) values "
                                         "(2023, '000001', '000002', 'APR', 4.5), (2023, '000001', '000009', 'APR', 6)")});
}

void TesteCamposNota::variantesDosConjuntos()
{
    BancoTeste b;
    QVERIFY(notasDaAna(b));
    TDm_Base base(b.nomeConexao());
    TDm_Notas notas(b.nomeConexao());
    InstalaCamposNotaModulos(&base, &notas);
    QString msg;
    QVERIFY2(AbreTabelasModulos({&base, &notas}, &msg), qPrintable(msg));

    // entry grid: average of the marks present; thresholds of the working context, not of the row
    QCOMPARE(campos(*notas.TNota, true), QStringList({"000001 7.00/7.00/APROVADO(A)/N", "000002 8.00/4.50/C.CLASSE/S",
                                                       "000009 5.00/6.00/C.CLASSE/N"}));
    QCOMPARE(notas.TNota->FieldByName(QStringLiteral("Faltas")).AsInteger(), 0);
    notas.TNota->First();
    QCOMPARE(notas.TNota->FieldByName(QStringLiteral("Faltas")).AsInteger(), 5);
    // prints: divided by 5; a subject out of the register gets no council decision
    QVERIFY(notas.QryNotasAluno->Open());
    QCOMPARE(campos(*notas.QryNotasAluno, false),
             QStringList({"000001 1.40/1.40/REPROVADO(A)", "000002 1.60/4.50/C.CLASSE", "000009 1.00/1.00/"}));
    // the main data module's cursors: the council decision for every row
    for (Tabela *t : {base.TNota, base.TNota1, base.TNota2})
        QCOMPARE(campos(*t, false), QStringList({"000001 1.40/1.40/REPROVADO(A)", "000002 1.60/4.50/C.CLASSE",
                                                  "000009 1.00/6.00/C.CLASSE"}));
    // TNota1 of the grade module sees the stored columns
    notas.TNota1->First();
    QCOMPARE(notas.TNota1->FieldByName(QStringLiteral("MediaParcial")).AsFloat(), 9.99);
}

void TesteCamposNota::limiaresEAnoDeTrabalho()
{
    BancoTeste b;
    QVERIFY(notasDaAna(b));
    TDm_Notas notas(b.nomeConexao());
    InstalaCamposNotaModulos(nullptr, &notas);
    QVERIFY(notas.TNota->Open());
    notas.TNota->First();
    QCOMPARE(notas.TNota->FieldByName(QStringLiteral("Resultado")).AsString(), QStringLiteral("APROVADO(A)"));
    Contexto().MediaAno = 7.1;   // 7.00 reaches 7.05, not 7.1 - 0.05
    QVERIFY(notas.TNota->Refresh());
    QCOMPARE(notas.TNota->FieldByName(QStringLiteral("Resultado")).AsString(), QStringLiteral("REPROVADO(A)"));
    // a working year without settings row: every calculated field empty
    Contexto().AnoBase = 2024;
    QVERIFY(notas.TNota->Refresh());
    QCOMPARE(campos(*notas.TNota, true), QStringList({"000001 -/-//", "000002 -/-//", "000009 -/-//"}));
    QVERIFY(notas.TNota->FieldByName(QStringLiteral("HorasAnual")).IsNull());
}

void TesteCamposNota::umaConsultaPorLote()
{
    BancoTeste b;
    QVERIFY(escola(b));
    QVERIFY(b.exec(QStringLiteral("insert into tanounidade (Ano, Un1DE) values (2023, '2023-02-01')")));
    QVERIFY(b.exec(QStringLiteral("insert into tnota (Ano, Aluno, Turma, Diciplina, Nota1) "
                                  "select 2023, lpad(seq, 6, '0'), '000001', lpad(seq % 3 + 1, 6, '0'), seq % 10 from seq_1_to_300")));
    TDm_Base base(b.nomeConexao());
    InstalaCamposNotaModulos(&base, nullptr);
    QVERIFY(base.TNota2->Open());
    auto comandos = [&b] {
        QSqlQuery q(b.db());
        return q.exec(QStringLiteral("show session status like 'Questions'")) && q.next() ? q.value(1).toInt() : -1;
    };
    const int antes = comandos();
    int n = 0;
    for (base.TNota2->First(); !base.TNota2->Eof(); base.TNota2->Next())
        n += base.TNota2->FieldByName(QStringLiteral("MediaFinal")).IsNull() ? 0 : 1;
    QCOMPARE(n, 300);
    // the rows, the year and three look-ups: not a statement per row
    const int feitos = comandos() - antes;
    QVERIFY2(feitos > 0 && feitos < 15, qPrintable(QString::number(feitos)));
}

QTEST_GUILESS_MAIN(TesteCamposNota)
#include "tst_camposnota.moc"
