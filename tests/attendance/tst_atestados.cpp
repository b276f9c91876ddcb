// Students' medical certificates: the return date, the save's checks in their order, the save by
// key for the student shown, deletion, the search list and the student's certificates of the
// year; the report of a period with each student's class of the working year.
#include "ApoioRegistrosAula.h"
#include "Atestados.h"
#include "EditData.h"
#include "Escolhas.h"
#include "ListAtestados.h"
#include "RegrasAtestados.h"
#include "Relatorio.h"

#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

using namespace ApoioRegistrosAula;

namespace {

// A click on a row of a grid.
void clicaLinha(QTableView *g, int linha)
{
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(linha, 0)).center());
}

QString atestados(const Base &f)
{
    return f
        .linhas(QStringLiteral(
            "select ano, aluno, data, ifnull(dias, '-'), ifnull(dataretorno, '-'), ifnull(descricao, '-') "
            "from atestados order by ano, aluno, data"))
        .join(u';');
}

// Certificates of the school: CARLA (000001) twice in March 2026 and once in 2025; DANIEL (000002)
// filed under 2025 but starting in March 2026; EDUARDA (000003) in March and April; FELIPE
// (000004, not enrolled) in March.
bool certificados(const Base &f)
{
    return f.banco->exec(QStringLiteral("insert into atestados (ano, aluno, data, dias, dataretorno, descricao) values "
                                        "(2026, '000001', '2026-03-10', 3, '2026-03-13', 'GRIPE'), "
                                        "(2026, '000001', '2026-03-02', 1, '2026-03-03', 'CONSULTA'), "
                                        "(2025, '000001', '2025-06-02', 2, '2025-06-04', 'ANTIGO'), "
                                        "(2025, '000002', '2026-03-05', 2, '2026-03-09', 'VIROSE'), "
                                        "(2026, '000003', '2026-03-15', 4, null, null), "
                                        "(2026, '000003', '2026-04-01', 1, '2026-04-02', 'DENTISTA'), "
                                        "(2026, '000004', '2026-03-20', 10, '2026-03-30', 'FRATURA')"));
}

} // namespace

class TesteAtestados : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { f.abre(); }
    void cleanupTestCase() { f.fecha(); }
    void init() { QVERIFY(f.prepara()); }
    void cleanup() { f.encerra(); }

    void dataRetorno_data();
    void dataRetorno();
    void diasValidos_data();
    void diasValidos();
    void abreNoPrimeiroDaLista();
    void gravaVerificaNaOrdem_data();
    void gravaVerificaNaOrdem();
    void gravaPelaChave();
    void gravacaoRecusadaPeloBanco();
    void exclui();
    void pesquisaEAtestadosDoAluno();
    void relatorio_data();
    void relatorio();
    void relatorioPedePeriodo();
    void relatorioEmPdf();

private:
    Base f;
};

void TesteAtestados::dataRetorno_data()
{
    QTest::addColumn<QDate>("inicio");
    QTest::addColumn<int>("dias");
    QTest::addColumn<QDate>("retorno");
    QTest::newRow("quarta + 3: sábado vai a segunda") << QDate(2023, 5, 10) << 3 << QDate(2023, 5, 15);
    QTest::newRow("sexta + 2: domingo vai a segunda") << QDate(2023, 5, 12) << 2 << QDate(2023, 5, 15);
    QTest::newRow("segunda + 4: sexta") << QDate(2023, 5, 8) << 4 << QDate(2023, 5, 12);
    QTest::newRow("sábado + 0") << QDate(2023, 5, 13) << 0 << QDate(2023, 5, 15);
    QTest::newRow("virada do ano") << QDate(2023, 12, 29) << 1 << QDate(2024, 1, 1);
    QTest::newRow("fevereiro bissexto") << QDate(2024, 2, 27) << 2 << QDate(2024, 2, 29);
}

void TesteAtestados::dataRetorno()
{
    QFETCH(QDate, inicio);
    QFETCH(int, dias);
    QFETCH(QDate, retorno);
    QCOMPARE(RegrasAtestados::CalculaDataRetorno(inicio, dias), retorno);
}

void TesteAtestados::diasValidos_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("dias"); // -1: not valid
    QTest::newRow("número") << "3" << 3;
    QTest::newRow("espaços") << " 4 " << 4;
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("vazio") << "" << -1;
    QTest::newRow("letras") << "abc" << -1;
    QTest::newRow("negativo") << "-2" << -1;
    QTest::newRow("fração") << "2.5" << -1;
}

void TesteAtestados::diasValidos()
{
    QFETCH(QString, texto);
    QFETCH(int, dias);
    QCOMPARE(RegrasAtestados::DiasValidos(texto).value_or(-1), dias);
}

// The window opens on the first certificate of the year's list, whose student becomes the
// current one; a year without certificates shows an empty form.
void TesteAtestados::abreNoPrimeiroDaLista()
{
    {
        TF_Atestados w;
        w.show();
        QCOMPARE(w.windowTitle(), QStringLiteral("Atestados Médicos"));
        QCOMPARE(w.Label4->text(), QStringLiteral("2026"));
        QVERIFY(w.Edit2->text().isEmpty());
        QCOMPARE(w.Edit3->text(), QStringLiteral("0"));
        QVERIFY(!w.DateEdit1->Data().isValid());
        QVERIFY(Contexto().AlunoSelecionado.isEmpty());
    }
    QVERIFY(certificados(f));
    TF_Atestados w;
    w.show();
    QCOMPARE(w.PageControl1->currentWidget(), w.Cadastro);
    QCOMPARE(w.Edit2->text(), QStringLiteral("CARLA DIAS"));
    QCOMPARE(w.aluno(), QStringLiteral("000001"));
    QCOMPARE(Contexto().AlunoSelecionado, QStringLiteral("000001"));
    QCOMPARE(w.DateEdit1->Data(), QDate(2026, 3, 2));
    QCOMPARE(w.Edit3->text(), QStringLiteral("1"));
    QCOMPARE(w.Edit1->text(), QStringLiteral("CONSULTA"));
    QCOMPARE(w.DateEdit2->Data(), QDate(2026, 3, 3));
    QVERIFY(w.Panel1->isVisible());
    QCOMPARE(coluna(w.SideGrade, 2), (QStringList{"1", "3"}));
}

// The save's checks, in their order, each with its message and nothing written.
void TesteAtestados::gravaVerificaNaOrdem_data()
{
    QTest::addColumn<bool>("comAluno");
    QTest::addColumn<QDate>("data");
    QTest::addColumn<QString>("dias");
    QTest::addColumn<QString>("mensagem");
    const QDate d(2026, 5, 10);
    QTest::newRow("nada") << false << QDate() << ""
                          << "Aluno não informado!";
    QTest::newRow("sem aluno") << false << d << "3"
                               << "Aluno não informado!";
    QTest::newRow("sem data") << true << QDate() << ""
                              << "data não informada!";
    QTest::newRow("sem dias") << true << d << ""
                              << "Informe o número de dias!";
    QTest::newRow("só espaços") << true << d << "  "
                                << "Informe o número de dias!";
    QTest::newRow("dias com letras") << true << d << "abc"
                                     << "Número de dias não é válido!";
    QTest::newRow("dias negativos") << true << d << "-3"
                                    << "Número de dias não é válido!";
}

void TesteAtestados::gravaVerificaNaOrdem()
{
    QFETCH(bool, comAluno);
    QFETCH(QDate, data);
    QFETCH(QString, dias);
    QFETCH(QString, mensagem);
    TF_Atestados w;
    w.show();
    Mensagens::Gravador msgs;
    if (comAluno)
        QVERIFY(w.escolheAluno(QStringLiteral("000002")));
    w.DateEdit1->setData(data);
    w.Edit3->setText(dias);
    w.BtGravar->click();
    QCOMPARE(msgs.textos(), QStringList{mensagem});
    QCOMPARE(f.numero(QStringLiteral("select count(*) from atestados")), 0);
}

// Typed through the keyboard: the return date proposed on leaving the days (not for days that
// are no number); saved under the year of the window and the student shown; saved again with
// the same start date, the certificate is replaced; another start date is a second one. After
// "Novo" the student is chosen again.
void TesteAtestados::gravaPelaChave()
{
    TF_Atestados w;
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    Mensagens::Gravador msgs;
    ApoioConsulta::responde(w.SpeedButton1, QStringLiteral("000002"));
    QCOMPARE(w.Edit2->text(), QStringLiteral("DANIEL REIS"));
    QCOMPARE(Contexto().AlunoSelecionado, QStringLiteral("000002"));
    QVERIFY(w.Panel1->isVisible());
    // the window active again once the search dialog has gone
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.DateEdit1->setFocus();
    QTest::keyClicks(w.DateEdit1, QStringLiteral("10052023"));
    QTest::keyClick(w.DateEdit1, Qt::Key_Tab);
    QCOMPARE(w.focusWidget(), w.Edit3);
    // the days shown ("0" in a year without certificates) give the return date at once
    QCOMPARE(w.Edit3->text(), QStringLiteral("0"));
    QCOMPARE(w.DateEdit2->Data(), QDate(2023, 5, 10));
    w.Edit3->selectAll();
    QTest::keyClicks(w.Edit3, QStringLiteral("abc"));
    QTest::keyClick(w.Edit3, Qt::Key_Tab);
    QCOMPARE(w.DateEdit2->Data(), QDate(2023, 5, 10));
    w.Edit3->setFocus();
    w.Edit3->selectAll();
    QTest::keyClicks(w.Edit3, QStringLiteral("3"));
    QTest::keyClick(w.Edit3, Qt::Key_Tab);
    QCOMPARE(w.DateEdit2->Data(), QDate(2023, 5, 15));
    QCOMPARE(w.focusWidget(), w.Edit1);
    QTest::keyClicks(w.Edit1, QStringLiteral("GRIPE"));
    w.BtGravar->click();
    QVERIFY(msgs.textos().isEmpty());
    // the year is the window's, whatever the start date's
    QCOMPARE(atestados(f), QStringLiteral("2026/000002/2023-05-10/3/2023-05-15/GRIPE"));
    QCOMPARE(coluna(w.SideGrade, 1), QStringList{"GRIPE"});

    // the same start date again: the one certificate, rewritten
    QVERIFY(w.escolheAluno(QStringLiteral("000002")));
    w.DateEdit1->setData(QDate(2023, 5, 10));
    w.Edit3->setText(QStringLiteral("5"));
    w.Edit1->setText(QStringLiteral("GRIPE FORTE"));
    w.DateEdit2->setData({});
    w.BtGravar->click();
    QCOMPARE(atestados(f), QStringLiteral("2026/000002/2023-05-10/5/-/GRIPE FORTE"));
    // another start date: a second certificate
    QVERIFY(w.escolheAluno(QStringLiteral("000002")));
    w.DateEdit1->setData(QDate(2023, 6, 1));
    w.Edit3->setText(QStringLiteral("1"));
    w.Edit1->clear();
    w.BtGravar->click();
    QCOMPARE(atestados(f), QStringLiteral("2026/000002/2023-05-10/5/-/GRIPE FORTE;2026/000002/2023-06-01/1/-/"));
    QVERIFY(msgs.textos().isEmpty());

    // "Novo": the form is empty and the student must be chosen again
    w.BtNovo->click();
    QVERIFY(w.Edit2->text().isEmpty());
    QVERIFY(!w.Panel1->isVisible());
    w.DateEdit1->setData(QDate(2023, 7, 1));
    w.Edit3->setText(QStringLiteral("2"));
    w.BtGravar->click();
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Aluno não informado!")});
    QCOMPARE(f.numero(QStringLiteral("select count(*) from atestados")), 2);
    // a search given up leaves the student shown as it was
    QVERIFY(w.escolheAluno(QStringLiteral("000003")));
    ApoioConsulta::responde(w.SpeedButton1, QString());
    QCOMPARE(w.aluno(), QStringLiteral("000003"));
    QCOMPARE(w.Edit2->text(), QStringLiteral("EDUARDA LIMA"));
}

// A save the database refuses says why, and the form keeps what was typed.
void TesteAtestados::gravacaoRecusadaPeloBanco()
{
    QVERIFY(
        f.banco->exec(QStringLiteral("create trigger recusa_atestado before insert on atestados for each row "
                                     "signal sqlstate '45000' set message_text = 'atestado recusado pela escola'")));
    TF_Atestados w;
    w.show();
    Mensagens::Gravador msgs;
    QVERIFY(w.escolheAluno(QStringLiteral("000001")));
    w.DateEdit1->setData(QDate(2026, 5, 4));
    w.Edit3->setText(QStringLiteral("2"));
    w.Edit1->setText(QStringLiteral("CATAPORA"));
    w.BtGravar->click();
    QCOMPARE(msgs.textos().size(), 1);
    QVERIFY2(msgs.ultimo().contains(QStringLiteral("atestado recusado pela escola")), qPrintable(msgs.ultimo()));
    QCOMPARE(f.numero(QStringLiteral("select count(*) from atestados")), 0);
    QCOMPARE(w.Edit2->text(), QStringLiteral("CARLA DIAS"));
    QCOMPARE(w.Edit1->text(), QStringLiteral("CATAPORA"));
    QCOMPARE(w.DateEdit1->Data(), QDate(2026, 5, 4));
    // the trigger gone, the same form saves
    QVERIFY(f.banco->exec(QStringLiteral("drop trigger recusa_atestado")));
    msgs.limpa();
    w.BtGravar->click();
    QVERIFY(msgs.textos().isEmpty());
    QCOMPARE(atestados(f), QStringLiteral("2026/000001/2026-05-04/2/-/CATAPORA"));
}

// "Excluir" asks; "Não" deletes nothing and says nothing; "Sim" deletes the certificate of the
// student shown and the start date; a delete that fails says so.
void TesteAtestados::exclui()
{
    QVERIFY(certificados(f));
    TF_Atestados w;
    w.show();
    Mensagens::Gravador msgs;
    QVERIFY(w.escolheAluno(QStringLiteral("000003")));
    clicaLinha(w.SideGrade, 1);
    QCOMPARE(w.DateEdit1->Data(), QDate(2026, 4, 1));
    QCOMPARE(w.Edit1->text(), QStringLiteral("DENTISTA"));
    QCOMPARE(w.Edit3->text(), QStringLiteral("1"));
    msgs.responde({false});
    w.BtExcluir->click();
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Confirma a eliminação do Registro?")});
    QCOMPARE(f.numero(QStringLiteral("select count(*) from atestados")), 7);

    QVERIFY(w.escolheAluno(QStringLiteral("000003")));
    clicaLinha(w.SideGrade, 1);
    msgs.limpa();
    msgs.responde({true});
    w.BtExcluir->click();
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Confirma a eliminação do Registro?")});
    QCOMPARE(f.numero(QStringLiteral("select count(*) from atestados where aluno = '000003'")), 1);
    QCOMPARE(f.numero(QStringLiteral("select count(*) from atestados")), 6);

    QVERIFY(f.banco->exec(QStringLiteral("create trigger protege_atestado before delete on atestados for each row "
                                         "signal sqlstate '45000' set message_text = 'protegido'")));
    QVERIFY(w.escolheAluno(QStringLiteral("000003")));
    clicaLinha(w.SideGrade, 0);
    msgs.limpa();
    msgs.responde({true});
    w.BtExcluir->click();
    QCOMPARE(msgs.textos(), (QStringList{QStringLiteral("Confirma a eliminação do Registro?"),
                                         QStringLiteral("Aconteceu algum problema ao tentar excluir este atestado")}));
    QCOMPARE(f.numero(QStringLiteral("select count(*) from atestados")), 6);
}

// The search list: the year's certificates of the students whose name holds the text; a double
// click shows the certificate and its student with his certificates of the year.
void TesteAtestados::pesquisaEAtestadosDoAluno()
{
    QVERIFY(certificados(f));
    TF_Atestados w;
    w.show();
    QCOMPARE(w.DBGrid1->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Código"));
    QCOMPARE(coluna(w.DBGrid1, 1),
             (QStringList{"CARLA DIAS", "CARLA DIAS", "EDUARDA LIMA", "EDUARDA LIMA", "FELIPE MOTA"}));
    w.PageControl1->setCurrentWidget(w.Consulta);
    QTest::keyClicks(w.Edit4, QStringLiteral("lima"));
    QCOMPARE(coluna(w.DBGrid1, 1), (QStringList{"EDUARDA LIMA", "EDUARDA LIMA"}));
    w.DBGrid1->setCurrentIndex(w.DBGrid1->model()->index(1, 0));
    w.Grade1DblClick();
    QCOMPARE(w.PageControl1->currentWidget(), w.Cadastro);
    QCOMPARE(w.Edit2->text(), QStringLiteral("EDUARDA LIMA"));
    QCOMPARE(Contexto().AlunoSelecionado, QStringLiteral("000003"));
    QCOMPARE(w.DateEdit1->Data(), QDate(2026, 4, 1));
    QCOMPARE(w.Edit1->text(), QStringLiteral("DENTISTA"));
    QCOMPARE(coluna(w.SideGrade, 0), (QStringList{"15/03/2026", "01/04/2026"}));
    // a certificate without days shows 0
    clicaLinha(w.SideGrade, 0);
    QCOMPARE(w.DateEdit1->Data(), QDate(2026, 3, 15));
    QVERIFY(!w.DateEdit2->Data().isValid());
    QVERIFY(w.Edit1->text().isEmpty());
    QCOMPARE(w.Edit3->text(), QStringLiteral("4"));
}

// The report: certificates of any year starting in the period, by name then start date, with
// the student's class of the working year or "Não matriculado"; a teacher sees the students of
// his classes; a period backwards prints the header alone.
void TesteAtestados::relatorio_data()
{
    QTest::addColumn<QString>("professor"); // a teacher user (empty: the office)
    QTest::addColumn<QDate>("de");
    QTest::addColumn<QDate>("ate");
    QTest::addColumn<QStringList>("linhas"); // name | code | class | start | days | return | description
    const QString carla2 = QStringLiteral("CARLA DIAS|000001|6º ANO A - 2026|02/03/2026|1|03/03/2026|CONSULTA");
    const QString carla10 = QStringLiteral("CARLA DIAS|000001|6º ANO A - 2026|10/03/2026|3|13/03/2026|GRIPE");
    const QString daniel = QStringLiteral("DANIEL REIS|000002|6º ANO A - 2026|05/03/2026|2|09/03/2026|VIROSE");
    const QString eduarda = QStringLiteral("EDUARDA LIMA|000003|7º ANO B - 2026|15/03/2026|4||");
    const QString felipe = QStringLiteral("FELIPE MOTA|000004|Não matriculado|20/03/2026|10|30/03/2026|FRATURA");
    QTest::newRow("março") << "" << QDate(2026, 3, 1) << QDate(2026, 3, 31)
                           << QStringList{carla2, carla10, daniel, eduarda, felipe};
    QTest::newRow("até o dia de um início")
        << "" << QDate(2026, 3, 5) << QDate(2026, 3, 20) << QStringList{carla10, daniel, eduarda, felipe};
    QTest::newRow("um dia") << "" << QDate(2026, 3, 2) << QDate(2026, 3, 2) << QStringList{carla2};
    QTest::newRow("início depois do fim") << "" << QDate(2026, 3, 31) << QDate(2026, 3, 1) << QStringList();
    QTest::newRow("professora do 6º ano")
        << "000001" << QDate(2026, 3, 1) << QDate(2026, 3, 31) << QStringList{carla2, carla10, daniel};
    QTest::newRow("professor do 7º ano") << "000002" << QDate(2026, 3, 1) << QDate(2026, 3, 31) << QStringList{eduarda};
}

void TesteAtestados::relatorio()
{
    QFETCH(QString, professor);
    QFETCH(QDate, de);
    QFETCH(QDate, ate);
    QFETCH(QStringList, linhas);
    f.encerra();
    QVERIFY(f.prepara(professor.isEmpty() ? QStringLiteral("A") : QStringLiteral("P"), professor));
    QVERIFY(certificados(f));
    TF_ListAtestados w;
    w.show();
    QCOMPARE(w.windowTitle(), QStringLiteral("Relatório de Atestados Médicos"));
    w.DateEdit1->setData(de);
    w.DateEdit2->setData(ate);
    Mensagens::Gravador msgs;
    const std::unique_ptr<Relatorio> r = w.FiltraAtestados();
    QVERIFY(r);
    QCOMPARE(r->paginaLayout().orientation(), QPageLayout::Landscape);
    const auto itens = r->itens();
    QVERIFY(msgs.textos().isEmpty());
    const auto id = ApoioImpressao::porId(itens);
    QCOMPARE(id.value(QStringLiteral("lbTitulo")), QStringList{QStringLiteral("RELAÇÃO DE ATESTADOS")});
    QCOMPARE(id.value(QStringLiteral("ppLabel2")),
             QStringList{QStringLiteral("Período: ") + de.toString(QStringLiteral("dd/MM/yyyy"))
                         + QStringLiteral(" até ") + ate.toString(QStringLiteral("dd/MM/yyyy"))});
    QStringList titulos;
    for (const char *c : {"nome", "aluno", "turma", "data", "dias", "dataretorno", "descricao"})
        titulos << id.value(QStringLiteral("cab_") + QLatin1String(c)).value(0);
    QCOMPARE(titulos, (QStringList{"ALUNO(A)", "CÓDIGO", "TURMA", "DATA", "Nº DIAS", "DT RETORNO", "DESCRIÇÃO"}));
    QVERIFY(!id.contains(QStringLiteral("Empresa")));
    QStringList impressas;
    for (int i = 0; i < id.value(QStringLiteral("nome")).size(); ++i) {
        QStringList c;
        for (const char *campo : {"nome", "aluno", "turma", "data", "dias", "dataretorno", "descricao"})
            c << id.value(QLatin1String(campo)).value(i);
        impressas << c.join(u'|');
    }
    QCOMPARE(impressas, linhas);

    // through the button: a preview, with the header alone when nothing starts in the period
    w.BitBtn1->click();
    QVERIFY(msgs.textos().isEmpty());
    QVERIFY(w.previa());
}

void TesteAtestados::relatorioPedePeriodo()
{
    TF_ListAtestados w;
    w.show();
    Mensagens::Gravador msgs;
    w.BitBtn1->click();
    w.DateEdit1->setData(QDate(2026, 3, 1));
    w.BitBtn1->click();
    w.DateEdit1->setData({});
    w.DateEdit2->setData(QDate(2026, 3, 1));
    w.BitBtn1->click();
    QCOMPARE(msgs.textos(), QStringList(3, QStringLiteral("Informe o período!")));
    QVERIFY(!w.previa());
}

// The report as a person reads it.
void TesteAtestados::relatorioEmPdf()
{
    QVERIFY(certificados(f));
    TF_ListAtestados w;
    w.DateEdit1->setData(QDate(2026, 3, 1));
    w.DateEdit2->setData(QDate(2026, 3, 31));
    const std::unique_ptr<Relatorio> r = w.FiltraAtestados();
    QVERIFY(r);
    QTemporaryDir dir;
    const QString arq = dir.filePath(QStringLiteral("atestados.pdf"));
    QVERIFY(r->pdf(arq));
    const QStringList paginas = ApoioImpressao::paginasPdf(arq);
    QCOMPARE(paginas.size(), 1);
    const QString &t = paginas[0];
    for (const QString &s :
         {QStringLiteral("RELAÇÃO DE ATESTADOS"), QStringLiteral("Período: 01/03/2026 até 31/03/2026"),
          QStringLiteral("ALUNO(A)"), QStringLiteral("DT RETORNO"), QStringLiteral("FELIPE MOTA"),
          QStringLiteral("Não matriculado"), QStringLiteral("6º ANO A - 2026"), QStringLiteral("FRATURA")})
        QVERIFY2(t.contains(s), qPrintable(s + QStringLiteral(" em:\n") + t));
    // by name, then start date
    QVERIFY(t.indexOf(QStringLiteral("CONSULTA")) < t.indexOf(QStringLiteral("GRIPE")));
    QVERIFY(t.indexOf(QStringLiteral("GRIPE")) < t.indexOf(QStringLiteral("VIROSE")));
    QVERIFY(!t.contains(QStringLiteral("DENTISTA")));
    QVERIFY(!t.contains(QStringLiteral("ESCOLA MUNICIPAL RIO AZUL")));
}

QTEST_MAIN(TesteAtestados)
#include "tst_atestados.moc"
