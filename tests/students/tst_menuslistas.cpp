// The main window's entries of the student lists and of the school transport: each opens its
// window once the folder's windows are registered, with the rights of each user type.
#include "ApoioListas.h"
#include "Ganchos.h"
#include "JanelasAlunos.h"
#include "Principal.h"
#include "RegistroJanelas.h"

#include <QAction>
#include <QTimer>
#include <QToolButton>

// Drives the main window against a test database and checks a table of menu paths and toolbar
// buttons. Each data row names a path, the window class it must open and one letter of expected
// state for each user type. The test applies the rights of the five types in turn, then opens the
// entry as type A. The window registry and the hooks are program-wide state, so they are reset
// before the student windows are registered for each row, and the registry is emptied again
// afterwards.
class TesteMenusListas : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        f.abre();
        // the windows opened by the menus work on the program's shared connection
        f.banco->outraConexao(QStringLiteral("ADConnection"));
    }
    void cleanupTestCase()
    {
        QSqlDatabase::removeDatabase(QStringLiteral("ADConnection"));
        f.fecha();
    }
    void init()
    {
        preparaListas(f);
        RegistroJanelas::limpa();
        GanchosPrincipal() = TGanchosPrincipal();
        RegistraJanelasAlunos();
    }
    void cleanup()
    {
        RegistroJanelas::limpa();
        f.encerra();
    }

    void entradasAbremAsJanelas_data();
    void entradasAbremAsJanelas();

private:
    BaseCadastro f;
};

namespace {

// Usable ("E"), disabled by itself or a menu above it ("D"), or hidden ("H"); "#" + text: a
// toolbar button.
QString estado(const TF_Principal &p, const QStringList &caminho)
{
    // Buttons have no chain of menus to check, so the slot that holds the button tells whether it
    // is hidden and the button itself whether it is enabled.
    if (caminho.first() == QLatin1String("#")) {
        if (p.slotBotao(caminho.last())->isHidden())
            return QStringLiteral("H");
        return p.botao(caminho.last())->isEnabled() ? QStringLiteral("E") : QStringLiteral("D");
    }
    QAction *a = p.acao(caminho);
    // A path that matches no entry gives "?", which no row expects, so a changed caption fails the
    // comparison instead of crashing the test.
    if (!a)
        return QStringLiteral("?");
    if (!a->isVisible())
        return QStringLiteral("H");
    bool ok = a->isEnabled();
    // Checks each menu above the entry: for a path of three texts these are the first text alone
    // and then the first two. A hidden or disabled menu above gives "D", while "H" is kept for an
    // entry that is itself hidden.
    for (int i = 1; i < caminho.size(); ++i) {
        QAction *acima = p.acao(caminho.mid(0, i));
        ok = ok && acima && acima->isEnabled() && acima->isVisible();
    }
    return ok ? QStringLiteral("E") : QStringLiteral("D");
}

} // namespace

void TesteMenusListas::entradasAbremAsJanelas_data()
{
    QTest::addColumn<QStringList>("caminho");
    QTest::addColumn<QString>("classe");
    QTest::addColumn<QString>("direitos");   // types A, O, P, D, V
    auto linha = [](std::initializer_list<const char *> c, const char *classe, const char *direitos) {
        QStringList caminho;
        // The captions carry accents and must be read as UTF-8; the class names and the rights are
        // plain ASCII.
        for (const char *p : c)
            caminho << QString::fromUtf8(p);
        QTest::newRow(classe) << caminho << QString::fromLatin1(classe) << QString::fromLatin1(direitos);
    };
    linha({"Cadastros", "Tabelas", "Motoristas"}, "TF_Motoristas", "EEDDD");
    linha({"Cadastros", "Tabelas", "Rotas"}, "TF_Rotas", "EEDDD");
    linha({"Cadastros", "Tabelas", "Veículos"}, "TF_Veiculos", "EEDDD");
    // Read by position in A, O, P, D, V: usable for A and O, hidden for P, disabled for D and V.
    linha({"#", "Transporte"}, "TF_Transportados", "EEHDD");
    linha({"Secretaria  ", "Relação de Alunos (Zona Rural/Diabetes/etc)"}, "TF_AlunoRural", "EEDED");
    linha({"Relatórios", "Alunos Matriculados"}, "TF_Listmatriculados", "EEEEE");
    linha({"Relatórios", "Alunos Não Matriculados"}, "TF_ListNMatriculados", "EEEEE");
    linha({"Relatórios", "Mapa de Alunos Matriculados"}, "TF_SelecaoTurma", "EEEEE");
    linha({"Relatórios", "Relação de Alunos p/ Turmas (Situação/Cartão SUS/Documentos)"}, "TF_Listalunos", "EEEEE");
    linha({"Relatórios", "Aniversáriantes do Mês"}, "TF_Aniversario", "EEEEE");
    linha({"Relatórios", "Alunos com data de nascimento no período"}, "TF_PeriodoAnive", "EEEEE");
    linha({"Relatórios", "Alunos x Massa Muscular"}, "TF_MassaMuscular", "EEEEE");
    linha({"Relatórios", "Alunos x situação"}, "TF_AlunosSituacao", "EEEEE");
    linha({"Relatórios", "Relação de alunos - Endereços / Telefones ( opção :Bolsa Família ) "}, "TF_Enderecos", "EEEEE");
    linha({"Relatórios", "Alunos x transporte escolar", "Alunos por rota"}, "TF_TransporteEscolar", "EEEEE");
    linha({"Relatórios", "Alunos x transporte escolar", "Alunos x transporte por série"}, "TF_TransporteSerie", "EEEEE");
    linha({"Relatórios", "Transportes realizados no período"}, "TF_TransportadosPeriodo", "EEEEE");
}

void TesteMenusListas::entradasAbremAsJanelas()
{
    QFETCH(QStringList, caminho);
    QFETCH(QString, classe);
    QFETCH(QString, direitos);
    TF_Principal principal;
    const QString tipos = QStringLiteral("AOPDV");
    for (int i = 0; i < tipos.size(); ++i) {
        Contexto().TipoUsuario = tipos.mid(i, 1);
        principal.AplicaDireitosUsuario();
        // The type letter is put before both sides so that a failure shows which type broke, as in
        // "PH" against "PD".
        QCOMPARE(tipos.mid(i, 1) + estado(principal, caminho), tipos.mid(i, 1) + direitos.mid(i, 1));
    }
    // the entry opens its window modally; it is released when closed
    Contexto().TipoUsuario = QStringLiteral("A");
    // The loop ended on type V, for which entries such as TF_Rotas are disabled, so the rights of
    // A must be applied before the entry is used.
    principal.AplicaDireitosUsuario();
    QString aberta;
    // Must be queued before the click: the modal window holds the call until it closes, and the
    // timer fires inside its event loop. If no window opens, aberta stays empty and the comparison
    // with classe fails.
    QTimer::singleShot(0, this, [&aberta] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            aberta = QString::fromLatin1(w->metaObject()->className());
            w->close();
        }
    });
    if (caminho.first() == QLatin1String("#"))
        principal.botao(caminho.last())->click();
    else
        principal.acao(caminho)->trigger();
    // Deferred deletes normally wait for the event loop, which does not run again inside this
    // function; they are delivered here so that the registry can be checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(aberta, classe);
    QVERIFY(!RegistroJanelas::aberta(classe));
}

QTEST_MAIN(TesteMenusListas)
#include "tst_menuslistas.moc"
