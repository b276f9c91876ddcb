#include "RegistroJanelas.h"
#include "Tela.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QHash>

namespace RegistroJanelas {

namespace {
struct Janela
{
    Fabrica fabrica;
    Opcoes opcoes;
};

struct Registro
{
    QHash<QString, Janela> janelas;
    QHash<QString, Acao> acoes;
    QHash<QString, QPointer<QWidget>> abertas;
};

Registro &registro()
{
    static Registro r;
    return r;
}

QWidget *fazJanela(const Janela &registrada, QWidget *pai)
{
    QWidget *janela = registrada.fabrica(pai);
    if (!janela)
        return nullptr;
    if (!janela->isWindow())
        janela->setWindowFlag(Qt::Window);
    janela->setAttribute(Qt::WA_DeleteOnClose);
    Tela::preparaJanela(janela);
    return janela;
}
} // namespace

void registra(const QString &classe, Fabrica fabrica, Opcoes opcoes)
{
    registro().janelas.insert(classe, {std::move(fabrica), std::move(opcoes)});
}

void registraAcao(const QString &nome, Acao acao) { registro().acoes.insert(nome, std::move(acao)); }

bool existe(const QString &classe) { return bool(registro().janelas.value(classe).fabrica); }
bool existeAcao(const QString &nome) { return bool(registro().acoes.value(nome)); }

QStringList classes() { return registro().janelas.keys(); }

QWidget *cria(const QString &classe, QWidget *pai)
{
    const Janela registrada = registro().janelas.value(classe);
    return registrada.fabrica ? fazJanela(registrada, pai) : nullptr;
}

QWidget *aberta(const QString &classe)
{
    if (QWidget *janela = registro().abertas.value(classe))
        return janela;
    // a window of the class shown some other way (made by cria, or directly)
    const QByteArray nome = classe.toLatin1();
    const QWidgetList janelas = QApplication::topLevelWidgets();
    for (QWidget *janela : janelas)
        if (janela->isVisible() && nome == janela->metaObject()->className())
            return janela;
    return nullptr;
}

bool abre(const QString &classe, QWidget *pai, const QVariant &parametro)
{
    // A copy: the window may change the registry while it is open.
    const Janela registrada = registro().janelas.value(classe);
    if (!registrada.fabrica)
        return false;
    const Opcoes &opcoes = registrada.opcoes;
    if (opcoes.antes && !opcoes.antes())
        return false;
    QPointer<QWidget> janela = registro().abertas.value(classe);
    if (!janela) {
        janela = fazJanela(registrada, pai);
        if (!janela)
            return false;
        registro().abertas.insert(classe, janela);
    }
    if (opcoes.parametro)
        opcoes.parametro(janela, parametro);
    if (opcoes.naoModal) {
        janela->show();
        janela->raise();
        janela->activateWindow();
    } else if (auto *dialogo = qobject_cast<QDialog *>(janela.data())) {
        dialogo->exec();
    } else {
        janela->setWindowModality(Qt::ApplicationModal);
        QEventLoop espera;
        QObject::connect(janela, &QObject::destroyed, &espera, &QEventLoop::quit);
        janela->show();
        espera.exec();
    }
    if (opcoes.depois)
        opcoes.depois(pai);
    return true;
}

bool executa(const QString &nome, QWidget *pai)
{
    const Acao acao = registro().acoes.value(nome);
    if (!acao)
        return false;
    acao(pai);
    return true;
}

void limpa()
{
    registro().janelas.clear();
    registro().acoes.clear();
    registro().abertas.clear();
}

} // namespace RegistroJanelas
