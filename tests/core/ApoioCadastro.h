#pragma once
// Shared fixture of the register-window tests: a fresh database, the main data module on a
// connection of its own, and the driving of a register window.
#include "BancoTeste.h"
#include "Cadastro.h"
#include "Contexto.h"
#include "EditCodigo.h"
#include "Dm_Base.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QtTest/QTest>
#include <memory>

// One database for a test program; each test starts from the state the setup scripts leave.
class BaseCadastro
{
public:
    void abre() { banco = std::make_unique<BancoTeste>(); }
    void fecha() { banco.reset(); }

    void prepara(const QString &tipoUsuario = QStringLiteral("A"))
    {
        Contexto().reinicia();
        Contexto().AnoBase = 2026;
        Contexto().TipoUsuario = tipoUsuario;
        banco->esvaziaTabelas();
        con = QStringLiteral("cad_") + banco->nome();
        banco->outraConexao(con);
        dm = std::make_unique<TDm_Base>(con);
        Dm_Base = dm.get();
    }
    void encerra()
    {
        dm.reset();
        Conexao::fechaCompanheiras(con);
        QSqlDatabase::removeDatabase(con);
        Dataset::defineSomenteLeituraGeral(false);
    }
    QString texto(const QString &sql) const { return banco->valor(sql).toString(); }
    int numero(const QString &sql) const { return banco->valor(sql).toInt(); }

    std::unique_ptr<BancoTeste> banco;
    std::unique_ptr<TDm_Base> dm;
    QString con;
};

// Shows the window and makes it the active one (Enter and F2 go to the focused control).
inline bool mostra(QWidget &w)
{
    w.show();
    w.activateWindow();
    return QTest::qWaitForWindowActive(&w);
}

inline void clica(QPushButton *b) { QTest::mouseClick(b, Qt::LeftButton); }

// Enabled state of the pattern's controls, in this order, as "1"/"0".
inline QString habilitados(const TF_Cadastro &w)
{
    QString s;
    const QList<const QWidget *> controles{w.DBZeros1,  w.Grupo1,     w.Navegador1, w.BtEditar, w.BtNovo,
                                           w.BtGravar, w.BtCancelar, w.BtExcluir,  w.BtFechar};
    for (const QWidget *c : controles)
        s += c->isEnabled() ? u'1' : u'0';
    return s;
}

inline bool naLista(const TF_Cadastro &w) { return w.PageControl1->currentWidget() == w.Consulta; }

// The texts of a column of the list, top to bottom.
inline QStringList colunaDaLista(const TF_Cadastro &w, int coluna)
{
    QStringList r;
    QAbstractItemModel *m = w.Grade1->model();
    for (int i = 0; i < m->rowCount(); ++i)
        r << m->index(i, coluna).data().toString();
    return r;
}
