from typing import Optional, Union
from os import PathLike

from ._core import CException, Fault, IOException, Network, Node, ParseError, PLA, RuntimeException, SoPLA

def load(path: Union[str, PathLike], genlib: Optional[Union[str, PathLike]] = None,
         format: Optional[str] = None) -> Union[Network, PLA, SoPLA]: ...
def save(obj: Union[Network, PLA, SoPLA], path: Union[str, PathLike], format: Optional[str] = None) -> None: ...
