from typing import Optional, Union
from os import PathLike

from ._core import (CException, CollapseFaults, Fault, FaultSimulation, FaultText, IOException, ListFaults, Network,
                    Node, ParseError, PatternSet, PLA, RuntimeException, SoPLA, TestSet, check_equivalence,
                    cover_patterns, fault_simulate, generate_tests, simulate, simulate_patterns, simulate_words)

def load(path: Union[str, PathLike], genlib: Optional[Union[str, PathLike]] = None,
         format: Optional[str] = None) -> Union[Network, PLA, SoPLA]: ...
def save(obj: Union[Network, PLA, SoPLA], path: Union[str, PathLike], format: Optional[str] = None) -> None: ...
