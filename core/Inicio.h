#pragma once
#include <QWidget>

class QProgressBar;

// The splash window shown while the main window and the data modules are created.
class TF_Inicio : public QWidget
{
    Q_OBJECT
public:
    explicit TF_Inicio(QWidget *pai = nullptr);
    // Moves the progress bar and paints at once.
    void posicao(int valor);
    int posicaoAtual() const;

private:
    QProgressBar *m_progresso = nullptr;
};

extern TF_Inicio *F_Inicio;
