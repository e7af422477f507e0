crossroll-r66-missing acum ac0 0 0003003321 02
type acum>>ac0
