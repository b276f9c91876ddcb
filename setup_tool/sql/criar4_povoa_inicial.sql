INSERT INTO `tconf` (`Controle`) VALUES (1);
