import pytest

import Vorn_Zentara


@pytest.fixture
def vz():
    return Vorn_Zentara
