/*
 * Checks the system settings window, TF_ConfiguraSistema, and its two embedded panels, one that
 * changes a student's code and one that copies diagnostic marks into the grade book. Each test
 * creates its own BancoTeste, opens the window on that connection, drives its widgets as a user
 * would, and then reads the tables back with SQL. Beyond the database, the tests share
 * process-wide state: init() resets the working context before each run, and tests that apply a
 * skin remove it again. Messages are captured by a Mensagens::Gravador, so a refusal can be
 * checked by its text. Failures are provoked with triggers or colliding rows, to prove that a
 * refused save leaves the tables as they were.
 */
#include "BancoTeste.h"
#include "Conexao.h"
#include "Ganchos.h"
#include "JanelasCore.h"
#include "Ligacoes.h"
#include "Principal.h"
#include "RegistroJanelas.h"
#include "AlteraCodigoAluno.h"
#include "ConfiguraSistema.h"
#include "RegistraNotasDiagnostico.h"
#include "Contexto.h"
#include "IniFile.h"
#include "Mensagens.h"
#include "Pele.h"
#include "EditData.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSqlQuery>
#include <QSqlError>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QtTest/QTest>

namespace {

// Replaces a field's text with real key events, so masks, validators and key handlers take part,
// which setText would bypass.
void digita(QLineEdit *e, const QString &texto)
{
    e->setFocus();
    // With everything selected the first key overwrites the old value; without this the new text
    // would be mixed into it.
    e->selectAll();
    QTest::keyClicks(e, texto);
}

// Every column of the schema that holds a student's code: taluno.Codigo and the columns named
// Aluno/CodAluno that are 6 characters wide (the others named so hold a name).
QList<QPair<QString, QString>> colunasDoEsquema(const BancoTeste &banco)
{
    QList<QPair<QString, QString>> r;
    QSqlQuery q(banco.db());
    // database() confines the search to this test's own schema. The width of 6 tells code columns
    // apart from the columns of the same name that hold a person's name.
    q.exec(QStringLiteral("select table_name, column_name from information_schema.columns where table_schema = database() "
                          "and ((lower(column_name) in ('aluno', 'codaluno') and data_type = 'varchar' "
                          "and character_maximum_length = 6) or (table_name = 'taluno' and column_name = 'Codigo')) "
                          "order by table_name"));
    while (q.next())
        r.append({q.value(0).toString(), q.value(1).toString()});
    return r;
}

// One row of a table with the student's code and a value for every required column.
bool insereLinha(const BancoTeste &banco, const QString &tabela, const QString &coluna, const QString &codigo)
{
    // The column list comes from information_schema, so the helper follows the schema: a new
    // required column gets a filler value without any change here.
    QSqlQuery c(banco.db());
    c.prepare(QStringLiteral("select column_name, data_type, is_nullable, column_default, extra, "
                             "character_maximum_length from information_schema.columns "
                             "where table_schema = database() and table_name = :t"));
    c.bindValue(QStringLiteral(":t"), tabela);
    if (!c.exec())
        return false;
    // Three parallel lists: the n-th name, placeholder and value belong together, so they must be
    // appended to in the same step.
    QStringList nomes, marcas;
    QVariantList valores;
    while (c.next()) {
        const QString nome = c.value(0).toString(), tipo = c.value(1).toString();
        // Stays invalid for a column that may be left out, meaning one that is nullable, has a
        // default or numbers itself.
        QVariant v;
        if (nome == coluna)
            v = codigo;
        else if (tabela == QLatin1String("taluno") && nome == QLatin1String("Aluno"))
            v = QStringLiteral("ANA");
        else if (c.value(2).toString() == QLatin1String("NO") && c.value(3).isNull()
                 && !c.value(4).toString().contains(QLatin1String("auto_increment"))) {
            // Filler by type: one letter fits any text width, dates get 2021-03-01 and whatever
            // remains gets 1. The duplicate-key case of alteraCodigoFalhaNoMeio relies on exactly
            // these values.
            if (tipo.contains(QLatin1String("char")) || tipo.contains(QLatin1String("text")))
                v = QStringLiteral("X");
            else if (tipo == QLatin1String("date") || tipo == QLatin1String("datetime"))
                v = QDate(2021, 3, 1);
            else
                v = 1;
        }
        // Leaving the column out of the insert lets the server supply its default, NULL or next
        // number.
        if (!v.isValid())
            continue;
        nomes << u'`' + nome + u'`';
        marcas << QStringLiteral("?");
        valores << v;
    }
    QSqlQuery i(banco.db());
    // Identifiers cannot be bound as parameters, so the table and column names are put into the
    // text and quoted with backticks; the values are still bound.
    i.prepare(QStringLiteral("insert into `%1` (%2) values (%3)").arg(tabela, nomes.join(u','), marcas.join(u',')));
    for (const QVariant &v : valores)
        i.addBindValue(v);
    if (!i.exec())
        qWarning() << tabela << i.lastError().text();
    // After a failed insert the query is not active and numRowsAffected gives -1, so the caller
    // gets false and the warning above names the table.
    return i.numRowsAffected() == 1;
}

// Counts the rows of a table that carry the given code. The tests use it before and after a code
// change to see where the rows went.
int conta(const BancoTeste &banco, const QString &tabela, const QString &coluna, const QString &codigo)
{
    QSqlQuery q(banco.db());
    q.prepare(QStringLiteral("select count(*) from `%1` where `%2` = :c").arg(tabela, coluna));
    q.bindValue(QStringLiteral(":c"), codigo);
    q.exec();
    // count(*) yields one row even when nothing matches, so a single next() is enough.
    q.next();
    return q.value(0).toInt();
}

// Types the two codes the way the user does and presses "Alterar".
void alteraPelaJanela(TF_ConfiguraSistema &w, const QString &de, const QString &para)
{
    // setText does not move the focus, so the exit handlers are called by hand. They complete the
    // code and test it, and the order matters: the old code is settled before the new one is
    // judged.
    w.AlteraCodigo->Edit1->setText(de);
    w.AlteraCodigo->Edit1Exit();
    w.AlteraCodigo->Edit2->setText(para);
    w.AlteraCodigo->Edit2Exit();
    // click() on a disabled button does nothing, so this tells a refused code apart from a change
    // that failed. A failing QVERIFY here leaves only this helper, not the test that called it.
    QVERIFY(w.AlteraCodigo->BitBtn1->isEnabled());
    w.AlteraCodigo->BitBtn1->click();
}

} // namespace

// The tests do not depend on each other's order, since data lives in a BancoTeste local to each
// and the shared context is reset by init().
class TesteConfigura : public QObject
{
    Q_OBJECT
private slots:
    // When this fails, QtTest runs none of the test functions, so a missing database server gives
    // one failure instead of one per test.
    void initTestCase() { QVERIFY(ServidorTeste::disponivel()); }
    void init()
    {
        // Runs before each test and each data row. The working year is set after the reset so that
        // it survives it; 2026 is the year whose tanounidade row the tests look up.
        Contexto().reinicia();
        Contexto().AnoBase = 2026;
    }

    void anoCriadoDaEscola();
    void camposGravadosOndeDevem();
    void contadoresDeOutraEstacaoSeguem();
    void gravacaoRecusadaMantemValores();
    void peleEImagens();
    void peloMenuPrincipal();

    void alteraCodigoEmTodasAsTabelas();
    void alteraCodigoTestesDosCampos();
    void alteraCodigoFalhaNoMeio_data();
    void alteraCodigoFalhaNoMeio();

    void transfereNotas_data();
    void transfereNotas();
    void transfereNotasRecusada();
    void disciplinaForaDaGrade();

private:
    // Fills the classes, enrolments and diagnostic marks that the transfer tests start from.
    void fixtureNotas(const BancoTeste &banco);
    // Returns the grade book as one text line per row, so whole tables can be compared at once.
    QStringList notas(const BancoTeste &banco);
};

// When the working year has no row in tanounidade, showing the window creates it from the school
// record. The test checks which values are carried over and which are left NULL.
void TesteConfigura::anoCriadoDaEscola()
{
    BancoTeste banco;
    QVERIFY(banco.exec(QStringLiteral("update tempresa set Media = 6, DiasLetivos = 190, NotaProvaFinal = 4, MediaFreq = 80, "
                                      "Un1DE = '2026-02-01', Un1AT = '2026-04-30', Un5DE = '2026-11-01', Un5AT = '2026-12-15'")));
    // Removes any year row already there, so that the count of 1 below can only come from the
    // window.
    QVERIFY(banco.exec(QStringLiteral("delete from tanounidade")));
    TF_ConfiguraSistema w(nullptr, banco.nomeConexao());
    w.show();
    QCOMPARE(banco.valor(QStringLiteral("select count(*) from tanounidade where Ano = 2026")).toInt(), 1);
    QCOMPARE(banco.valor(QStringLiteral("select Media from tanounidade")).toDouble(), 6.0);
    QCOMPARE(banco.valor(QStringLiteral("select DiasLetivos from tanounidade")).toInt(), 190);
    QCOMPARE(banco.valor(QStringLiteral("select NotaProvaFinal from tanounidade")).toDouble(), 4.0);
    // MediaFreq was 80 in the school record, yet it is not carried over. The year keeps NULL,
    // which is different from a minimum of zero.
    QVERIFY(banco.valor(QStringLiteral("select MediaFreq from tanounidade")).isNull());
    QVERIFY(banco.valor(QStringLiteral("select tipounidade from tanounidade")).isNull());
    QCOMPARE(banco.valor(QStringLiteral("select Un5DE from tanounidade")).toDate(), QDate(2026, 11, 1));
    // A period the school record leaves without dates stays NULL in the new row and shows as a
    // null date in the window.
    QVERIFY(banco.valor(QStringLiteral("select Un4DE from tanounidade")).isNull());
    QCOMPARE(w.edit(QStringLiteral("Media"))->text(), QStringLiteral("6"));
    QCOMPARE(w.data(QStringLiteral("Un5AT"))->Data(), QDate(2026, 12, 15));
    QVERIFY(w.data(QStringLiteral("Un4AT"))->Data().isNull());
    // Closing also saves, so this proves that a freshly created year row can be written back
    // without being refused.
    w.close();
    QVERIFY(!w.isVisible());
}

// Fills fields that belong to four tables through one window and checks that each value lands in
// its own column. It then reopens the window to check the way back from the database to the
// widgets.
void TesteConfigura::camposGravadosOndeDevem()
{
    BancoTeste banco;
    QVERIFY(banco.exec(QStringLiteral("update tempresa set Un5DE = '2026-11-01', Un5AT = '2026-12-15'")));
    // A control row for another year: it must come through the save untouched, which shows that
    // updates are limited to the working year.
    QVERIFY(banco.exec(QStringLiteral("insert into tanounidade (Ano, Media, remoto) values (2025, 6, 'N')")));
    Mensagens::Gravador msgs;
    TF_ConfiguraSistema w(nullptr, banco.nomeConexao());
    w.show();
    // The steps below depend on fields being left, and Qt delivers focus events only while the
    // window is active.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(w.edit(QStringLiteral("Ano"))->text(), QStringLiteral("2026"));

    const QList<QPair<QString, QString>> textos = {
        {"PaginaNoticias", "https://Escola.Exemplo/Noticias"}, {"PaginaFTP", "https://correio.exemplo"},
        {"HOSTSMTP", "smtp.exemplo"}, {"PORTSMTP", "587"}, {"USERID", "secretaria"}, {"EMAILADMIN", "sec@exemplo"},
        {"localbackup", "/var/backups/escola/"}, {"DiasLetivos", "201"}, {"NotaProvaFinal", "4.5"},
    };
    for (const auto &[c, t] : textos)
        digita(w.edit(c), t);
    const QStringList ultimos = {"UltimoAluno", "UltimoRecibo", "UltimoEntrevista", "UltimoGrau", "UltimoTurma",
                                 "UltimoUsuario", "UltimoOcorrencia", "UltimoMotorista", "UltimoDisciplina",
                                 "UltimoProfessor", "UltimoMatricula", "UltimoOficina", "UltimoAntigo"};
    // Each counter gets its own number, so two swapped columns would show up: UltimoAluno, at
    // index 0, gets 101 and UltimoAntigo, at index 12, gets 113.
    for (int i = 0; i < ultimos.size(); ++i)
        digita(w.edit(ultimos[i]), QString::number(101 + i));
    // seven comma five
    digita(w.edit(QStringLiteral("Media")), QStringLiteral("7,5"));
    // The typed comma is turned into a point while typing, before anything is saved.
    QCOMPARE(w.edit(QStringLiteral("Media"))->text(), QStringLiteral("7.5"));
    // Only the digits are typed; the field adds the rest, so 07300820 is stored as 07:30 às 08:20
    // h.
    digita(w.edit(QStringLiteral("tm1")), QStringLiteral("07300820"));
    digita(w.edit(QStringLiteral("tn5")), QStringLiteral("21102150"));
    w.data(QStringLiteral("Un1DE"))->setData(QDate(2026, 2, 2));
    w.data(QStringLiteral("Un1AT"))->setData(QDate(2026, 4, 30));
    // the fifth period's end is cleared in the year row, and the school record follows on leaving it
    w.data(QStringLiteral("Un5AT"))->setFocus();
    // Clearing by button is a separate path from typing a date, and the empty result has to be
    // stored as NULL in both the year row and the school record.
    w.botaoLimpa(QStringLiteral("Un5AT"))->click();
    w.edit(QStringLiteral("Media"))->setFocus();
    // The button's id is what gets stored, here as the text 4 in tipounidade; for the absence type
    // below, id 1 is stored as the letter C.
    w.RadioGroupModalidade->button(4)->setChecked(true);
    w.CheckRemoto->setChecked(true);
    w.RadioGroupFaltas->button(1)->setChecked(true);
    w.Termo->setFocus();
    QTest::keyClicks(w.Termo, QStringLiteral("Eu, #RESPONSAVEL#, CPF #CPFRESPONSAVEL#"));
    // click() does not move the focus by itself, so this makes the term editor lose it first, as a
    // real mouse click would.
    w.BtFechar->setFocus();
    w.BtFechar->click();
    QVERIFY2(!w.isVisible(), qPrintable(msgs.textos().join(u'|')));

    // A query and the value it must return. An invalid QVariant stands for an expected NULL.
    struct Esperado { const char *sql; QVariant valor; };
    const QList<Esperado> esperados = {
        {"select PaginaNoticias from tempresa", QStringLiteral("https://Escola.Exemplo/Noticias")},
        {"select PaginaFTP from tempresa", QStringLiteral("https://correio.exemplo")},
        {"select tipofalta from tempresa", QStringLiteral("C")},
        {"select HOSTSMTP from tseg", QStringLiteral("smtp.exemplo")},
        {"select PORTSMTP from tseg", 587},
        {"select USERID from tseg", QStringLiteral("secretaria")},
        {"select EMAILADMIN from tseg", QStringLiteral("sec@exemplo")},
        {"select localbackup from tconf", QStringLiteral("/var/backups/escola/")},
        {"select UltimoAluno from tconf", 101}, {"select UltimoRecibo from tconf", 102},
        {"select UltimoEntrevista from tseg", 103}, {"select UltimoGrau from tconf", 104},
        {"select UltimoTurma from tconf", 105}, {"select UltimoUsuario from tconf", 106},
        {"select UltimoOcorrencia from tseg", 107}, {"select UltimoMotorista from tconf", 108},
        {"select UltimoDisciplina from tconf", 109}, {"select UltimoProfessor from tseg", 110},
        {"select UltimoMatricula from tseg", 111}, {"select UltimoOficina from tconf", 112},
        {"select UltimoAntigo from tconf", 113},
        {"select Media from tanounidade where Ano = 2026", 7.5},
        {"select NotaProvaFinal from tanounidade where Ano = 2026", 4.5},
        {"select DiasLetivos from tanounidade where Ano = 2026", 201},
        {"select tipounidade from tanounidade where Ano = 2026", QStringLiteral("4")},
        {"select remoto from tanounidade where Ano = 2026", QStringLiteral("S")},
        {"select tm1 from tanounidade where Ano = 2026", QStringLiteral("07:30 às 08:20 h")},
        {"select tn5 from tanounidade where Ano = 2026", QStringLiteral("21:10 às 21:50 h")},
        {"select Un1DE from tanounidade where Ano = 2026", QDate(2026, 2, 2)},
        {"select Un1AT from tanounidade where Ano = 2026", QDate(2026, 4, 30)},
        {"select Un5DE from tanounidade where Ano = 2026", QDate(2026, 11, 1)},
        {"select Un5AT from tanounidade where Ano = 2026", QVariant()},
        // the school record keeps copies of the working year's settings
        {"select Media from tempresa", 7.5},
        {"select NotaProvaFinal from tempresa", 4.5},
        {"select DiasLetivos from tempresa", 201},
        {"select Un1DE from tempresa", QDate(2026, 2, 2)},
        {"select Un5DE from tempresa", QDate(2026, 11, 1)},
        {"select Un5AT from tempresa", QVariant()},
        {"select MediaFreq from tempresa", 75.0},
        // another year keeps its own settings
        {"select remoto from tanounidade where Ano = 2025", QStringLiteral("N")},
        {"select Media from tanounidade where Ano = 2025", 6.0},
    };
    // The comparison follows the type of the expected value, because the driver may return a
    // column in another type than the one written here, such as a decimal for 7.5. Numbers are
    // therefore compared as doubles with a small tolerance.
    for (const Esperado &e : esperados) {
        const QVariant v = banco.valor(QString::fromUtf8(e.sql));
        if (!e.valor.isValid())
            QVERIFY2(v.isNull(), e.sql);
        else if (e.valor.typeId() == QMetaType::QDate)
            QVERIFY2(v.toDate() == e.valor.toDate(), e.sql);
        else if (e.valor.typeId() == QMetaType::Double || e.valor.typeId() == QMetaType::Int)
            QVERIFY2(qAbs(v.toDouble() - e.valor.toDouble()) < 1e-9, e.sql);
        else
            QVERIFY2(v.toString() == e.valor.toString(), qPrintable(QString::fromUtf8(e.sql) + u'=' + v.toString()));
    }
    const QString termo = banco.valor(QStringLiteral("select TERMORESP from tseg")).toString();
    // The term is stored as rich text, and its # markers must stay unbroken by formatting tags so
    // that they can still be found as plain text.
    QVERIFY(Qt::mightBeRichText(termo));
    QVERIFY(termo.contains(QStringLiteral("Eu, #RESPONSAVEL#, CPF #CPFRESPONSAVEL#")));
    // the thresholds reach the working context
    QCOMPARE(Contexto().MediaAno, 7.5);
    QCOMPARE(Contexto().NotaProvaFinalAno, 4.5);
    QCOMPARE(Contexto().DiasLetivosAno, 201);
    QCOMPARE(Contexto().MediaFreqAno, 0.0); // the year has no minimum attendance: nothing copied

    // the stored term opens in the editor as it was written
    TF_ConfiguraSistema w2(nullptr, banco.nomeConexao());
    // A second window on the same connection has to rebuild its state from the tables alone,
    // including the ids of the checked radio buttons.
    w2.show();
    QCOMPARE(w2.Termo->toPlainText(), QStringLiteral("Eu, #RESPONSAVEL#, CPF #CPFRESPONSAVEL#"));
    QCOMPARE(w2.edit(QStringLiteral("tm1"))->text(), QStringLiteral("07:30 às 08:20 h"));
    QVERIFY(w2.CheckRemoto->isChecked());
    QCOMPARE(w2.RadioGroupModalidade->checkedId(), 4);
    QCOMPARE(w2.RadioGroupFaltas->checkedId(), 1);
    w2.close();
}

// A save must write just the counters the user changed. Writing back everything the window loaded
// would undo codes handed out elsewhere in the meantime and lead to duplicates.
void TesteConfigura::contadoresDeOutraEstacaoSeguem()
{
    BancoTeste banco;
    TF_ConfiguraSistema w(nullptr, banco.nomeConexao());
    w.show();
    QCOMPARE(w.edit(QStringLiteral("UltimoTurma"))->text(), QStringLiteral("0"));
    // another workstation hands out codes while the window is open
    QVERIFY(banco.exec(QStringLiteral("update tconf set UltimoTurma = 150, UltimoAluno = 33")));
    // UltimoAluno is edited here, so 40 wins over the other station's 33. UltimoTurma still shows
    // the 0 it was loaded with, but was not edited, so the 150 in the table must stay.
    w.edit(QStringLiteral("UltimoAluno"))->setText(QStringLiteral("40"));
    w.close();
    QVERIFY(!w.isVisible());
    QCOMPARE(banco.valor(QStringLiteral("select UltimoTurma from tconf")).toInt(), 150);
    QCOMPARE(banco.valor(QStringLiteral("select UltimoAluno from tconf")).toInt(), 40);
}

// The trigger makes the year row refuse its update while the school record would accept its own.
// Both have to be written together or not at all, and the window must stay open with what was
// typed.
void TesteConfigura::gravacaoRecusadaMantemValores()
{
    BancoTeste banco;
    QVERIFY(banco.exec(QStringLiteral("CREATE TRIGGER recusa BEFORE UPDATE ON tanounidade FOR EACH ROW "
                                      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Ano fechado pela secretaria'")));
    Mensagens::Gravador msgs;
    TF_ConfiguraSistema w(nullptr, banco.nomeConexao());
    w.show();
    w.edit(QStringLiteral("PaginaNoticias"))->setText(QStringLiteral("https://nova.exemplo"));
    w.edit(QStringLiteral("Media"))->setText(QStringLiteral("8"));
    w.close();
    // Still visible means the close was refused; otherwise the user's input would be lost along
    // with the failed save.
    QVERIFY(w.isVisible());
    QVERIFY2(msgs.ultimo().contains(QStringLiteral("Ano fechado pela secretaria")), qPrintable(msgs.ultimo()));
    QCOMPARE(w.edit(QStringLiteral("Media"))->text(), QStringLiteral("8"));
    QCOMPARE(w.edit(QStringLiteral("PaginaNoticias"))->text(), QStringLiteral("https://nova.exemplo"));
    // nothing of the rows was written: the school record's changes went back with the year row's
    QVERIFY(banco.valor(QStringLiteral("select PaginaNoticias from tempresa")).isNull());
    QCOMPARE(banco.valor(QStringLiteral("select Media from tempresa")).toDouble(), 5.0);
    // The working context is also unchanged: thresholds reach it after a successful save, so
    // calculations never use a value the database refused.
    QCOMPARE(Contexto().MediaAno, 0.0);

    // With the cause gone, the same window saves on the next close without anything being typed
    // again. This shows that the failed attempt did not mark the fields as saved.
    QVERIFY(banco.exec(QStringLiteral("DROP TRIGGER recusa")));
    w.close();
    QVERIFY(!w.isVisible());
    QCOMPARE(banco.valor(QStringLiteral("select PaginaNoticias from tempresa")).toString(), QStringLiteral("https://nova.exemplo"));
    QCOMPARE(banco.valor(QStringLiteral("select Media from tanounidade where Ano = 2026")).toDouble(), 8.0);
    QCOMPARE(banco.valor(QStringLiteral("select Media from tempresa")).toDouble(), 8.0);
    QCOMPARE(Contexto().MediaAno, 8.0);
}

void TesteConfigura::peleEImagens()
{
    BancoTeste banco;
    PastaProgramaTeste programa;
    programa.copiaEntregues();
    programa.escreve(QStringLiteral("Pele.ini"), "[Skin]\nSkin=\n");
    QTemporaryDir imagens;
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::blue);
    // All five files hold BMP data whatever their names say, so the list can only be choosing by
    // extension. It ignores case, accepts jpg, bmp and jpeg, and leaves out the txt and png files.
    for (const char *n : {"a.JPG", "b.bmp", "c.Jpeg", "d.txt", "e.png"})
        img.save(imagens.filePath(QString::fromLatin1(n)), "BMP");
    QSqlQuery q(banco.db());
    q.prepare(QStringLiteral("update tempresa set dirimagens = :d"));
    q.bindValue(QStringLiteral(":d"), imagens.path());
    QVERIFY(q.exec());

    TF_ConfiguraSistema w(nullptr, banco.nomeConexao());
    w.show();
    QStringList skins, figuras;
    for (int i = 0; i < w.FileListBox2->count(); ++i)
        skins << w.FileListBox2->item(i)->text();
    for (int i = 0; i < w.FileListBox1->count(); ++i)
        figuras << w.FileListBox1->item(i)->text();
    QCOMPARE(skins, (QStringList{"CLASSICO.qss", "MACOS.qss"}));
    QCOMPARE(figuras, (QStringList{"a.JPG", "b.bmp", "c.Jpeg"}));
    // The folder was stored without a trailing slash, and the window adds one.
    QCOMPARE(w.LabelImagem->text(), imagens.path() + u'/');
    QVERIFY(w.Image1->pixmap().isNull());

    // a skin is written to Pele.ini with its full path and applied at once
    QListWidgetItem *macos = w.FileListBox2->item(1);
    // Item views receive mouse events on their viewport, and visualItemRect is in viewport
    // coordinates, so the click has to be sent there and not to the list itself.
    QTest::mouseClick(w.FileListBox2->viewport(), Qt::LeftButton, {}, w.FileListBox2->visualItemRect(macos).center());
    const QString arquivo = programa.caminho(QStringLiteral("skins/MACOS.qss"));
    // Compared as QFileInfo rather than as text, so two spellings of the same path count as equal.
    QCOMPARE(QFileInfo(leIni(programa.caminho(QStringLiteral("Pele.ini")), QStringLiteral("Skin"), QStringLiteral("Skin"))),
             QFileInfo(arquivo));
    QCOMPARE(QFileInfo(w.LabelSkin->text()), QFileInfo(arquivo));
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(qApp->styleSheet(), QString::fromUtf8(f.readAll()));
    // The style sheet belongs to the whole application and would otherwise stay on for the
    // following tests.
    Pele::remove();

    // a picture becomes the background of this run only
    QListWidgetItem *b = w.FileListBox1->item(1);
    QTest::mouseClick(w.FileListBox1->viewport(), Qt::LeftButton, {}, w.FileListBox1->visualItemRect(b).center());
    QCOMPARE(Contexto().ImagemFundo, imagens.path() + QStringLiteral("/b.bmp"));
    QVERIFY(!w.Image1->pixmap().isNull());
    // Unlike the skin, the picture is kept in the context alone, so nothing about it may appear in
    // Pele.ini.
    QVERIFY(!programa.le(QStringLiteral("Pele.ini")).contains("Imagem"));
    w.close();
}

// Runs the same window the way the program opens it, through the main window's menu and
// connection, instead of constructing it directly.
void TesteConfigura::peloMenuPrincipal()
{
    BancoTeste banco;
    PastaProgramaTeste programa;
    programa.copiaEntregues();
    programa.escreve(QStringLiteral("Pele.ini"), "[Skin]\nSkin=\n");
    // The window registry and the hooks are global, so they are emptied before this test registers
    // its own.
    RegistroJanelas::limpa();
    GanchosPrincipal() = TGanchosPrincipal();
    TF_Principal principal;
    // QSqlDatabase is a handle: configuring and opening this copy opens the main window's own
    // connection.
    QSqlDatabase db = principal.ADConnection();
    Conexao::configura(db, banco.parametros());
    QVERIFY(db.open());
    LigaModulosPrincipais();
    RegistraJanelasCore();
    // Comes after the registration, since menu entries are enabled according to the windows that
    // are registered by then.
    principal.atualizaDisponiveis();

    bool abriu = false;
    // trigger() below does not return until the settings window closes, so the steps are queued
    // beforehand and run in the window's own event loop. The flag records that the window was
    // really up; it stays false if the menu opened nothing.
    QTimer::singleShot(0, this, [&abriu] {
        abriu = F_ConfiguraSistema && F_ConfiguraSistema->isVisible();
        if (!F_ConfiguraSistema)
            return;
        F_ConfiguraSistema->edit(QStringLiteral("Media"))->setText(QStringLiteral("6.5"));
        F_ConfiguraSistema->edit(QStringLiteral("DiasLetivos"))->setText(QStringLiteral("198"));
        // the skin goes through the main window, which applies what Pele.ini now names
        F_ConfiguraSistema->EscolheSkin(TF_ConfiguraSistema::PastaSkins() + QStringLiteral("CLASSICO.qss"));
        // Saves the values and ends the window's loop, which lets trigger() return; without it the
        // test would hang.
        F_ConfiguraSistema->close();
    });
    QAction *menu = principal.acao({QStringLiteral("Configurações"), QStringLiteral("Configurações do Sistema")});
    QVERIFY(menu && menu->isEnabled());
    menu->trigger();
    QVERIFY(abriu);
    QCOMPARE(banco.valor(QStringLiteral("select Media from tanounidade where Ano = 2026")).toDouble(), 6.5);
    QCOMPARE(Contexto().MediaAno, 6.5);
    QCOMPARE(Contexto().DiasLetivosAno, 198);
    QFile f(programa.caminho(QStringLiteral("skins/CLASSICO.qss")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(qApp->styleSheet(), QString::fromUtf8(f.readAll()));
    QCOMPARE(QFileInfo(Contexto().ArquivoSkin), QFileInfo(f.fileName()));
    Pele::remove();
    db.close();
}

// Takes the columns from the live schema and not from the routine's own list, so a table added
// later without being added to ColunasCodigoAluno makes this test fail.
void TesteConfigura::alteraCodigoEmTodasAsTabelas()
{
    BancoTeste banco;
    const auto colunas = colunasDoEsquema(banco);
    // the code change reaches every one of them
    QSet<QString> daRotina;
    for (const ColunaCodigoAluno &c : ColunasCodigoAluno())
        daRotina.insert(QString::fromLatin1(c.tabela) + u'.' + QString::fromLatin1(c.coluna));
    for (const auto &[t, c] : colunas)
        QVERIFY2(daRotina.contains(t + u'.' + c), qPrintable(t + u'.' + c));
    // Guards the loops around it, which would pass without checking anything if the schema query
    // returned nothing.
    QVERIFY(colunas.size() >= 20);

    for (const auto &[t, c] : colunas)
        QVERIFY2(insereLinha(banco, t, c, QStringLiteral("000123")), qPrintable(t));
    // another student's rows stay where they are
    QVERIFY(banco.exec(QStringLiteral("insert into taluno (Codigo, Aluno) values ('000777', 'OUTRO')")));
    QVERIFY(banco.exec(QStringLiteral("insert into tnota (Ano, Aluno) values (2026, '000777')")));

    Mensagens::Gravador msgs;
    TF_ConfiguraSistema w(nullptr, banco.nomeConexao());
    w.show();
    // The codes are typed short and completed to six digits by the exit handlers, so 123 becomes
    // 000123, the form in which the rows were inserted.
    alteraPelaJanela(w, QStringLiteral("123"), QStringLiteral("456"));
    QCOMPARE(msgs.ultimo(),
             QStringLiteral("Código do aluno alterado de 000123 para 000456 em todas as tabelas do sistema."));
    for (const auto &[t, c] : colunas) {
        // Both counts are needed: no row left under the old code, and exactly one under the new,
        // so rows were neither missed, lost nor doubled.
        QVERIFY2(conta(banco, t, c, QStringLiteral("000123")) == 0, qPrintable(t));
        QVERIFY2(conta(banco, t, c, QStringLiteral("000456")) == 1, qPrintable(t));
    }
    QCOMPARE(conta(banco, QStringLiteral("tnota"), QStringLiteral("Aluno"), QStringLiteral("000777")), 1);
    // After a successful change the panel is cleared and its button disabled, so a second press
    // cannot repeat the change.
    QVERIFY(w.AlteraCodigo->Edit1->text().isEmpty());
    QVERIFY(w.AlteraCodigo->Edit2->text().isEmpty());
    QVERIFY(!w.AlteraCodigo->BitBtn1->isEnabled());
    w.close();
}

void TesteConfigura::alteraCodigoTestesDosCampos()
{
    BancoTeste banco;
    QVERIFY(banco.exec(QStringLiteral("insert into taluno (Codigo, Aluno) values ('000123', 'ANA'), ('000456', 'BIA')")));
    Mensagens::Gravador msgs;
    TF_ConfiguraSistema w(nullptr, banco.nomeConexao());
    w.show();
    w.AlteraCodigo->Edit1->setText(QStringLiteral("9"));
    w.AlteraCodigo->Edit1Exit();
    QCOMPARE(msgs.ultimo(), QStringLiteral("Aluno não cadastrado!"));
    // The field keeps the completed code even though no student has it, so the user can see and
    // correct what was looked up.
    QCOMPARE(w.AlteraCodigo->Edit1->text(), QStringLiteral("000009"));
    w.AlteraCodigo->Edit1->setText(QStringLiteral("123"));
    w.AlteraCodigo->Edit1Exit();
    QCOMPARE(w.AlteraCodigo->EditNome->text(), QStringLiteral("ANA"));
    w.AlteraCodigo->Edit2->setText(QStringLiteral("456"));
    w.AlteraCodigo->Edit2Exit();
    QCOMPARE(msgs.ultimo(), QStringLiteral("Já existe um aluno com este código no sistema!"));
    QVERIFY(!w.AlteraCodigo->BitBtn1->isEnabled());
    // Calls the handler directly, past the disabled button, to show that it tests the codes itself
    // and does not rely on the button's state.
    w.AlteraCodigo->BitBtn1Click();
    QCOMPARE(banco.valor(QStringLiteral("select Aluno from taluno where Codigo = '000123'")).toString(), QStringLiteral("ANA"));
    // 000457 belongs to nobody, so the button becomes available again without the old code being
    // retyped.
    w.AlteraCodigo->Edit2->setText(QStringLiteral("457"));
    w.AlteraCodigo->Edit2Exit();
    QVERIFY(w.AlteraCodigo->BitBtn1->isEnabled());
    w.close();
}

void TesteConfigura::alteraCodigoFalhaNoMeio_data()
{
    QTest::addColumn<QString>("preparo");
    QTest::addColumn<QString>("mensagemBanco");
    // The refusal comes from one table in the middle of the change, when others may already have
    // been updated.
    QTest::newRow("gatilho que recusa") << "CREATE TRIGGER recusa BEFORE UPDATE ON ttestes FOR EACH ROW "
                                           "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Notas trancadas'"
                                        << "Notas trancadas";
    // insereLinha fills the required year with 1 and the date with 2021-03-01 for student 000123.
    // This row holds the same pair for 000456, so renaming the student would repeat the key.
    QTest::newRow("chave repetida") << "insert into atestados (ano, aluno, data) values (1, '000456', '2021-03-01')"
                                    << "Duplicate entry";
}

void TesteConfigura::alteraCodigoFalhaNoMeio()
{
    QFETCH(QString, preparo);
    QFETCH(QString, mensagemBanco);
    BancoTeste banco;
    const auto colunas = colunasDoEsquema(banco);
    for (const auto &[t, c] : colunas)
        QVERIFY2(insereLinha(banco, t, c, QStringLiteral("000123")), qPrintable(t));
    QVERIFY(banco.exec(preparo));
    // Rows already under the new code, by table: in the duplicate-key case atestados starts with
    // 1, so expecting zero afterwards would be wrong.
    QHash<QString, int> antes;
    for (const auto &[t, c] : colunas)
        antes.insert(t, conta(banco, t, c, QStringLiteral("000456")));

    Mensagens::Gravador msgs;
    TF_ConfiguraSistema w(nullptr, banco.nomeConexao());
    w.show();
    alteraPelaJanela(w, QStringLiteral("123"), QStringLiteral("456"));
    // The message has to say two things: that nothing was changed and which code still holds,
    // followed by the database's own reason.
    QVERIFY2(msgs.ultimo().startsWith(QStringLiteral("O código do aluno não foi alterado: nenhuma tabela foi modificada "
                                                     "e o aluno continua com o código 000123.")),
             qPrintable(msgs.ultimo()));
    QVERIFY2(msgs.ultimo().contains(mensagemBanco), qPrintable(msgs.ultimo()));
    for (const auto &[t, c] : colunas) {
        // The old code is back in each table, including those updated before the refusal, which
        // shows the change runs as one transaction.
        QVERIFY2(conta(banco, t, c, QStringLiteral("000123")) == 1, qPrintable(t));
        QVERIFY2(conta(banco, t, c, QStringLiteral("000456")) == antes.value(t), qPrintable(t));
    }
    // what was typed stays, to try again
    QCOMPARE(w.AlteraCodigo->Edit1->text(), QStringLiteral("000123"));
    QCOMPARE(w.AlteraCodigo->Edit2->text(), QStringLiteral("000456"));
    w.close();
}

void TesteConfigura::fixtureNotas(const BancoTeste &banco)
{
    // Marks add up with NULL counted as nothing: ANA's second bimester of 2020 gives 1 + 2 + 3 +
    // 1.5 = 7.5 with 6 as final exam, and her first gives 2 + 2 = 4. Her 2021 row is all NULL and
    // gives 0. Her 2022 row has no enrolment for that year, so it must never reach the grade book.
    for (const char *s : {
             "insert into taluno (Codigo, Aluno) values ('000001', 'ANA'), ('000002', 'BRUNO')",
             "insert into tturma (Codigo, Descricao, Grau, Turma, Serie) values "
             "('T01', '5º ANO A', 'G01', 'A', 'S05'), ('T02', '6º ANO B', 'G02', 'B', 'S06')",
             "insert into tdisciplina (Codigo, Disciplina, Sequencia) values ('D01', 'MATEMÁTICA', 'A'), ('D02', 'PORTUGUÊS', 'B')",
             "insert into titemturma (Turma, Disciplina) values ('T01', 'D01')",
             "insert into tmatricula1 (Aluno, Turma, Ano) values ('000001', 'T01', 2020), ('000002', 'T02', 2020), "
             "('000001', 'T01', 2021)",
             "insert into tdiagnostico (aluno, disciplina, professor, ano, bimestre, entregaativ, trabalho, prova, teste, "
             "atividade, provao) values "
             "('000001', 'D01', 'P01', 2020, 2, 1, 2, 3, NULL, 1.5, 6), "
             "('000001', 'D01', 'P01', 2020, 1, 2, 2, NULL, NULL, NULL, NULL), "
             "('000002', 'D01', 'P01', 2020, 2, 1, 1, 1, 1, 1, NULL), "
             "('000001', 'D02', 'P02', 2021, 2, NULL, NULL, NULL, NULL, NULL, NULL), "
             "('000001', 'D01', 'P01', 2022, 2, 9, NULL, NULL, NULL, NULL, NULL)",
             "insert into tnota (Ano, Aluno, Diciplina, Nota1) values (2020, '000001', 'D01', 9)",
         })
        QVERIFY(banco.exec(QString::fromUtf8(s)));
}

// The grade book as "ano/aluno/disciplina/Nota1/Nota2/ProvaFinal/Turma/Turma1/Serie/Grau/Diciplina1/Aluno1/Sequencia".
QStringList TesteConfigura::notas(const BancoTeste &banco)
{
    QStringList r;
    QSqlQuery q(banco.db());
    // The fixed order makes the result comparable with a literal list.
    q.exec(QStringLiteral("select Ano, Aluno, Diciplina, Nota1, Nota2, ProvaFinal, Turma, Turma1, Serie, Grau, Diciplina1, "
                          "Aluno1, Sequencia from tnota order by Ano, Aluno, Diciplina"));
    while (q.next()) {
        QStringList l;
        // NULL is written as a dash to keep it apart from a mark of 0. Columns 3 to 5 are the
        // marks and go through a double, so trailing decimals from the database do not matter.
        for (int i = 0; i < 13; ++i)
            l << (q.value(i).isNull() ? QStringLiteral("-")
                  : (i >= 3 && i <= 5) ? QString::number(q.value(i).toDouble())
                                       : q.value(i).toString());
        r << l.join(u'/');
    }
    return r;
}

void TesteConfigura::transfereNotas_data()
{
    QTest::addColumn<QString>("turma");
    QTest::addColumn<QString>("disciplina");
    QTest::addColumn<QString>("professor");
    QTest::addColumn<int>("bimestre");
    QTest::addColumn<QStringList>("esperado");
    // The grade row as the fixture leaves it. It appears in the cases where the chosen filter must
    // not touch ANA's 2020 marks.
    const QString anaAntes = QStringLiteral("2020/000001/D01/9/-/-/-/-/-/-/-/-/-");
    // Only the second bimester is transferred, so Nota1 keeps its 9 while Nota2 and the final exam
    // are filled in.
    QTest::newRow("2º da turma T01")
        << "T01" << "" << "" << 2
        << QStringList{"2020/000001/D01/9/7.5/6/T01/A/S05/G01/MATEMÁTICA/ANA/A",
                       "2021/000001/D02/-/0/-/T01/A/S05/G01/PORTUGUÊS/ANA/B"};
    // Button 0 takes all bimesters: the old 9 in Nota1 is now replaced by the 4 of the first
    // bimester, and BRUNO gets a new row with 5.
    QTest::newRow("geral de uma disciplina")
        << "" << "D01" << "" << 0
        << QStringList{"2020/000001/D01/4/7.5/6/T01/A/S05/G01/MATEMÁTICA/ANA/A",
                       "2020/000002/D01/-/5/-/T02/B/S06/G02/MATEMÁTICA/BRUNO/A"};
    QTest::newRow("de um professor")
        << "" << "" << "P02" << 0
        << QStringList{anaAntes, "2021/000001/D02/-/0/-/T01/A/S05/G01/PORTUGUÊS/ANA/B"};
    // BRUNO has marks in the second bimester alone, so nothing is found and no empty row may be
    // created for him.
    QTest::newRow("1º da turma T02") << "T02" << "" << "" << 1 << QStringList{anaAntes};
}

void TesteConfigura::transfereNotas()
{
    QFETCH(QString, turma);
    QFETCH(QString, disciplina);
    QFETCH(QString, professor);
    QFETCH(int, bimestre);
    QFETCH(QStringList, esperado);
    BancoTeste banco;
    fixtureNotas(banco);
    Mensagens::Gravador msgs;
    TF_ConfiguraSistema w(nullptr, banco.nomeConexao());
    w.show();
    w.NotasDiagnostico->EditTurma->setText(turma);
    w.NotasDiagnostico->EditDisciplina->setText(disciplina);
    w.NotasDiagnostico->EditProfessor->setText(professor);
    // The number from the data row is the button's id in the group, where 0 stands for all
    // bimesters.
    w.NotasDiagnostico->RadioGroupBimestre->button(bimestre)->setChecked(true);
    w.NotasDiagnostico->BitBtn2->click();
    // A completed transfer shows no message, so any text here would be an error.
    QVERIFY(msgs.textos().isEmpty());
    QCOMPARE(notas(banco), esperado);
    w.close();
}

// The trigger refuses inserts but not updates, so ANA's existing row can be changed before BRUNO's
// new row fails. The transfer must then undo both.
void TesteConfigura::transfereNotasRecusada()
{
    BancoTeste banco;
    fixtureNotas(banco);
    QVERIFY(banco.exec(QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON tnota FOR EACH ROW "
                                      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Diário encerrado'")));
    const QStringList antes = notas(banco);
    Mensagens::Gravador msgs;
    TF_ConfiguraSistema w(nullptr, banco.nomeConexao());
    w.show();
    w.NotasDiagnostico->BitBtn2->click();
    QVERIFY2(msgs.ultimo().contains(QStringLiteral("Diário encerrado")), qPrintable(msgs.ultimo()));
    // the update of the row that existed went back too
    QCOMPARE(notas(banco), antes);
    w.close();
}

// The fixture puts D01 alone in the grade of class T01. Choosing D02 gives a warning but is not
// blocked: the field still takes the code.
void TesteConfigura::disciplinaForaDaGrade()
{
    BancoTeste banco;
    fixtureNotas(banco);
    Mensagens::Gravador msgs;
    TF_ConfiguraSistema w(nullptr, banco.nomeConexao());
    w.show();
    w.NotasDiagnostico->EditTurma->setText(QStringLiteral("T01"));
    w.NotasDiagnostico->EscolheDisciplina(QStringLiteral("D01"));
    QVERIFY(msgs.textos().isEmpty());
    w.NotasDiagnostico->EscolheDisciplina(QStringLiteral("D02"));
    QCOMPARE(msgs.ultimo(), QStringLiteral("Disciplina não cadastrada na grade da turma!"));
    QCOMPARE(w.NotasDiagnostico->EditDisciplina->text(), QStringLiteral("D02"));
    w.close();
}

// Supplies a main with a QApplication, which the widgets and the style sheet checks need.
QTEST_MAIN(TesteConfigura)
#include "tst_configura.moc"
